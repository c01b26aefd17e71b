// The import tables of the imports the linker binds itself (short import
// members, module-definition IMPORTS, old-style import members), made as
// contributions of the grouped import sections that import libraries of
// plain objects (dlltool's) fill as well:
//   ".idata$2" the import descriptors, and after every other descriptor the
//              null descriptor that ends the list;
//   ".idata$5" the import address tables, one per module, each ended by a
//              null slot;
//   ".idata$6" the hint/name entries;
//   ".idata$7" the module names.
// The layout gathers the grouped sections into one section, so that one
// import directory (".idata$2") and one address-table directory
// (".idata$5") serve both kinds of import.
#pragma once

#include "linker/layout.h"

namespace zrk::link {

// Lays out the used imports (markUsedImports comes first) and adds their
// tables; adds the null descriptor whenever some input or the linker has
// import descriptors.
ImportTables addImportTables(LinkContext& link);

// The segment of one grouped import section (".idata$2" ...), found or
// made as an object's section of that name makes it; null when none exists
// and create is false.
Segment* importSegment(LinkContext& link, std::string_view name, bool create);

}  // namespace zrk::link

// Module-definition files (".def"): module name, exports, imports, stack,
// heap and segment attributes, in the classic keyword syntax. A token where
// the grammar allows none is fatal 2537 with the file, token and line.
#pragma once

#include <string>
#include <string_view>

#include "linker/linkContext.h"

namespace zrk::link {

// Reads one module-definition file (2506 when it cannot be opened).
void readModuleDefinitionFile(LinkContext& link, const std::u16string& fileName);

// Reads the text of a module-definition file named fileName.
void readModuleDefinition(LinkContext& link, std::string_view text, const std::u16string& fileName);

}  // namespace zrk::link

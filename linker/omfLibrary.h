// OMF libraries (header record 0xF0): the dictionary that lists each public
// name with the page of the module defining it, and the modules the
// library search pulls.
#pragma once

#include "linker/linkContext.h"

namespace zrk::link {

// Opens an OMF library whose bytes the library holds: checks the page size
// (2514), reads every bucket of every dictionary block (2513 for an entry
// outside its block, counted), enters module-name entries ("name!") only
// for a library given with -I, and joins the search list unless -B.
void openOmfLibrary(LinkContext& link, Library& library, bool moduleNames);

// Reads the module at offset; false when it was read already.
bool pullOmfModule(LinkContext& link, Library& library, uint32_t offset);

}  // namespace zrk::link

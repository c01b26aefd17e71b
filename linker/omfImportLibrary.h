// The OMF import library of the module's exports (-L, and the run of
// -defToImportLib: without -l or -implib:): a library header of page size
// 16, per export in ordinal order a module of THEADR (the export's name),
// an import definition comment (by ordinal: the name, the module name, the
// ordinal) and MODEND at a page boundary, the library end record padded
// to 512 bytes, then the dictionary.
//
// Dictionary blocks (512 bytes, 37 buckets) are not hashed: bucket i of a
// block points to the i-th entry placed in it, in export order, and a
// block is closed after 37 entries or when the next entry no longer fits;
// this system's reader reads every bucket of every block.
#pragma once

#include <cstdint>
#include <vector>

#include "linker/linkContext.h"

namespace zrk::link {

// Empty when the module exports nothing.
std::vector<uint8_t> buildOmfImportLibrary(LinkContext& link);

}  // namespace zrk::link

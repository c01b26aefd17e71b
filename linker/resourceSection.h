// The resource section (.rsrc) of a PE image, for T types and R resources
// in the tree's order:
//   0                  the root directory: 16 bytes (characteristics, time
//                      stamp and version 0, the named and the numbered type
//                      counts), then one 8-byte entry per type;
//   16 + 8T            the type directories, one per type: 16 bytes (its
//                      named and numbered counts), then one 8-byte entry
//                      per resource;
//   16 + 24T + 8R      one 40-byte language block per resource: a 16-byte
//                      directory with one numbered entry, that entry (the
//                      language, then the offset of the data entry behind
//                      it), the 16-byte data entry (the data's address,
//                      its size, code page 0, 0);
//   16 + 24T + 48R     the names: a named type, then its named resources,
//                      each a 16-bit length and the UTF-16 characters,
//                      zero-filled to a multiple of 4;
//   then               the data of every resource, each at a multiple of 4.
// A directory entry holds a number as it is, a name as 0x80000000 + its
// offset; the second word is 0x80000000 + the offset of the directory it
// leads to.
#pragma once

#include <cstdint>

#include "linker/byteView.h"
#include "linker/resourceTree.h"

namespace zrk::link {

// The section's bytes for the section's address (relative to the image
// base): directories, names and data, the last data zero-filled to a
// multiple of 4.
ByteBuffer buildResourceSection(const ResourceTree& tree, uint32_t address);

}  // namespace zrk::link

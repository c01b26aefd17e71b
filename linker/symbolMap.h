// The symbol map ZARMAP: addresses of the public symbols with their link
// names, for the debugger.
//
// Layout (little-endian, offsets from the section start):
//   0  4  entry count n
//   4  4  byte size of the name block
//   8  4  offset of the entries: 16
//   12 4  offset of the name block: 16 + 8n
//   16 8n entries: 4 address relative to the image base, 4 offset of the
//         name in the name block
//   then the names, each its 8-bit characters and a zero byte, in entry order.
// Every public symbol is listed, in the symbol table's current order, except
// the names beginning with '$' (the compiler's internal labels); an empty
// name is listed as an empty string.
#pragma once

#include "linker/byteView.h"
#include "linker/linkModel.h"

namespace zrk::link {

// Needs the layout done: every public symbol's segment in a section and its
// offset within that section.
ByteBuffer buildSymbolMap(const LinkModel& model);

}  // namespace zrk::link

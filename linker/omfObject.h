// Reads OMF object modules into the link model: names, segments (each
// module's part of a segment is one contribution of the length its SEGDEF
// gives, filled by the LEDATA records), groups, public, external, communal
// and alias symbols, fixups with their threads, imports and exports of the
// extension comments, and the start address of MODEND.
//
// Every index, length, offset and fixup position is checked against its
// record and contribution: an inconsistency is 2526 naming the file, the
// record's offset and its name, never a read or write outside them.
#pragma once

#include <cstdint>
#include <string>

#include "linker/byteView.h"
#include "linker/linkContext.h"

namespace zrk::link {

struct OmfSource {
  std::u16string_view fileName;
  ByteView file;         // the object file, or the whole library
  size_t offset = 0;     // where the module's first record stands
  uint32_t library = 0;  // the library's number for a library module, 0 for an object file
};

// Reads one module, from its THEADR or LHEADR to its MODEND; returns the
// file position behind the MODEND record.
size_t readOmfModule(LinkContext& link, const OmfSource& source);

}  // namespace zrk::link

// One 18-byte record of a COFF symbol table, decoded. Readers keep what they
// need of it; a name in the string table is left as its offset, since only
// some readers look long names up.
#pragma once

#include <cstdint>
#include <string_view>

#include "linker/byteView.h"

namespace zrk::link::coff {

struct SymbolRecord {
  bool inStringTable = false;   // the name's first four bytes are zero
  std::string_view shortName;   // up to 8 bytes, when not in the string table
  uint32_t longNameOffset = 0;  // when in the string table
  uint32_t value = 0;
  int16_t section = 0;
  uint16_t type = 0;
  uint8_t storageClass = 0;
  uint8_t auxCount = 0;
};

// The record at offset at, which the caller has checked lies inside bytes.
inline SymbolRecord readSymbolRecord(const ByteView& bytes, size_t at) {
  SymbolRecord r;
  r.inStringTable = bytes.u32(at) == 0;
  if (r.inStringTable)
    r.longNameOffset = bytes.u32(at + 4);
  else
    r.shortName = bytes.text(at, 8);
  r.value = bytes.u32(at + 8);
  r.section = static_cast<int16_t>(bytes.u16(at + 12));
  r.type = bytes.u16(at + 14);
  r.storageClass = bytes.u8(at + 16);
  r.auxCount = bytes.u8(at + 17);
  return r;
}

}  // namespace zrk::link::coff

// Writes a 32-bit linear executable or DLL in the LX format: the DOS stub,
// the 172-byte header, the object and object page tables, the resident
// names, the entry table, the fixup page table and fixup records, the
// import module and procedure names, then the data pages. Output sections
// become objects at their PE addresses (image base 0); the loader gets a
// fixup record for every location that holds an address or a reference to
// another object or an import.
#pragma once

#include <cstdint>
#include <vector>

#include "linker/imageOutput.h"
#include "linker/linkContext.h"

namespace zrk::link {

// An export's entry point: its ordinal, object number and offset.
struct LxEntry {
  int32_t ordinal;
  uint16_t object;
  uint32_t offset;
};

// The entry table: bundles of consecutive ordinals of one object (count,
// type 3, the object, then per entry flag 1 and its offset), skip bundles
// of at most 127 for the gaps, a zero byte at the end.
std::vector<uint8_t> lxEntryTable(const std::vector<LxEntry>& entries);

// Lays out, applies the fixups and gives the image; 2503 for location
// kinds the format cannot express ("Invalid LX reloc lobyte\n", "Invalid
// LX reloc LocType\n") and for targets it cannot name ("Invalid LX reloc
// item\n"); warnings 2532 and 2545.
ImageOutput writeLxImage(LinkContext& link);

}  // namespace zrk::link

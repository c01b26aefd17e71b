// Writes a 16-bit Windows executable or DLL in the NE format from OMF
// input: the DOS stub, the NE header and its tables (segments, resident
// names, module references, imported names, entries, non-resident names),
// then each segment's data with its relocation records. Segment
// references, far pointers and imports are left to the loader in chains;
// the floating-point emulator names become operating-system fixups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "linker/imageOutput.h"
#include "linker/linkContext.h"

namespace zrk::link {

// An export at an entry point: its ordinal, segment number and offset, and
// whether the segment is movable.
struct NeEntry {
  int32_t ordinal;
  uint8_t segment;
  uint16_t offset;
  bool movable;
};

// The entry table of entries in ordinal order: one bundle per entry, empty
// bundles of at most 127 for every gap (also before the first), two zero
// bytes at the end. Counts the movable entries.
std::vector<uint8_t> neEntryTable(const std::vector<NeEntry>& entries, uint16_t& movableCount);

// Lays out and writes the image: 2558 and 2539 for fixups that cannot be
// applied, 2555 for a heap that does not fit, 2546 for a gap in the file of
// 16 MiB or more; warnings 2532, 2535 and 2545.
ImageOutput writeNeImage(LinkContext& link);

}  // namespace zrk::link

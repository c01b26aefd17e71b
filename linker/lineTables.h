// The line tables .kwbdeb: the source lines of every module in CodeView
// NB09 form behind one debug directory entry, for the debugger.
//
// Layout (little-endian; "from the signature" offsets count from "NB09"):
//   debug directory entry, 28 bytes: characteristics 0, time stamp 0,
//     version 0.0, type 2 (CodeView), data size (signature to directory
//     end), address of raw data 0, file offset of the signature (the
//     section's file offset + 28).
//   "NB09", directory offset from the signature (4), "(C) 2006 KWB".
//   one sstSrcModule subsection per module with line blocks, in reading order:
//     F (2), S (2), F file offsets (4 each), S start/end pairs (4 + 4),
//     S segment numbers (2 each, all 1), zeros to a multiple of 4;
//     per file: its range count s (2), 0 (2), s line-block offsets (4 each),
//     s start/end pairs, name length (1, at most 255), the name, zeros to a
//     multiple of 4; then the file's line blocks: segment 1 (2), pair count
//     k (2), k code offsets (4 each), k lines (2 each), 2 zeros when k is odd.
//   directory: 16 (2), 12 (2), entry count (4), 0 (4), 0 (4); per
//     subsection: kind 0x127 (2), module index 0 (2), offset from the
//     signature (4), length (4).
// Offsets inside a subsection count from its start. Code offsets, range
// starts and (inclusive) ends are offsets in the image's first section.
#pragma once

#include <cstdint>
#include <vector>

#include "linker/byteView.h"
#include "linker/lineNumbers.h"

namespace zrk::link {

inline constexpr uint32_t debugDirectoryEntrySize = 28;

// The section content for raw data at filePosition. firstSectionAddress is
// the address (relative to the image base) of the image's first section;
// the layout must be done.
ByteBuffer buildLineTables(const std::vector<ModuleLines>& modules, uint32_t filePosition, uint32_t firstSectionAddress);

}  // namespace zrk::link

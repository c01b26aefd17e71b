// A module's own line table: the source file and line of its code offsets,
// read from the module's image as it lies in memory.
//
// The image (little-endian; "RVA" = offset from the image's base):
//   0x00  "MZ"; 0x3C: offset of the PE header.
//   PE header: "PE\0\0", the 20-byte file header (optional header size at
//     +16), then the optional header: magic 0x10B (32-bit) or 0x20B
//     (64-bit), image size at +56, directory count at +92 / +108, the data
//     directories (RVA, size) at +96 / +112; entry 6 is the debug directory.
//   Debug directory entry (28 bytes) at its RVA, of which only the first is
//     read: type at +12 must be 2 (CodeView), data size at +16 (from the
//     signature to the end of the subsection directory).
//   Directly after it, the signature "NB09" and the offset of the
//     subsection directory; offsets below count from the signature.
//   Subsection directory: header size 16 and entry size 12 (together the
//     word 0x000C0010), entry count (4), two zero words; per entry: kind
//     (2), module index (2), offset (4), length (4). Kind 0x127 is a
//     source-module subsection; other kinds are passed over.
//   Source-module subsection (offsets inside count from its start): file
//     count F (2), range count (2), F file offsets (4 each), the module's
//     ranges (not read). Per file: range count s (2), padding (2), s
//     line-block offsets (4 each), s (start, end) pairs (4 + 4, end
//     inclusive), name length (1) and the 8-bit name. Per line block:
//     segment (2), pair count k (2), k code offsets (4 each), k lines (2
//     each).
// Code offsets, starts and ends count from the start of the code section,
// the image's base plus 0x1000.
//
// Every offset and count is checked against the data it points into, and
// the image's memory is checked readable before it is read: a table that is
// truncated or inconsistent anywhere is no table at all.
#pragma once

#include <cstdint>
#include <optional>

namespace ZRK::Kernel {

// Where a module's code offsets start, relative to its base.
inline constexpr uintptr_t codeSectionOffset = 0x1000;

struct LineRange {
  uint32_t start;
  uint32_t end;  // inclusive
  uint32_t name;  // offset of the file's NUL-terminated name in LineTable::names
  uint32_t firstEntry;
  uint32_t entryCount;
};

struct LineEntry {
  uint32_t offset;
  uint32_t line;
};

// On the collected heap (memory-profile context 55): the ranges in
// subsection, file and range order; each range's entries in the order of
// the table.
struct LineTable {
  uint32_t rangeCount;
  const LineRange* ranges;
  const LineEntry* entries;
  const char* names;
};

// The table of the image at base; null when the image has none or it
// cannot be read whole. Raises 206 when the heap cannot hold it.
LineTable* loadLineTable(const void* base);

struct SourceLine {
  unsigned line;  // 0 when the range has no line for the offset
  const char* name;  // 8-bit, NUL-terminated, inside the table
};

// The first range holding offset gives the file; the line is the one paired
// with the range's last code offset not above offset. Fails when no range
// holds it.
std::optional<SourceLine> findSourceLine(const LineTable& table, uint32_t offset);

}  // namespace ZRK::Kernel

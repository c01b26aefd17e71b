// The records of the Intel/Microsoft object module format (OMF): which of
// them the linker handles, skips or refuses for each target kind, and the
// reader that cuts a file into records, checking lengths and checksums.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "linker/byteView.h"
#include "linker/linkContext.h"

namespace zrk::link {

namespace omfRecord {
inline constexpr uint8_t theadr = 0x80, lheadr = 0x82, coment = 0x88, modend = 0x8A, modend32 = 0x8B;
inline constexpr uint8_t extdef = 0x8C, pubdef = 0x90, pubdef32 = 0x91, lnames = 0x96, segdef = 0x98, segdef32 = 0x99;
inline constexpr uint8_t grpdef = 0x9A, fixupp = 0x9C, fixupp32 = 0x9D, ledata = 0xA0, ledata32 = 0xA1;
inline constexpr uint8_t lidata = 0xA2, lidata32 = 0xA3, comdef = 0xB0, bakpat = 0xB2, lextdef = 0xB4;
inline constexpr uint8_t lpubdef = 0xB6, alias = 0xC6, libraryHeader = 0xF0, libraryEnd = 0xF1;
}  // namespace omfRecord

// What the linker does with a record for the target kind being linked.
enum class OmfHandling : uint8_t { handled, skipped, illegal, unsupported };

struct OmfRecordKind {
  uint8_t code;
  std::string_view name;  // as messages show it
  bool checksummed;       // its last byte is a checksum (verified with -c)
  OmfHandling handling;
};

// The kind of a record type for a target, or none for a type the table does
// not know.
std::optional<OmfRecordKind> omfRecordKind(uint8_t code, TargetKind target);

struct OmfRecord {
  uint8_t type = 0;
  std::string_view name;
  uint32_t offset = 0;  // of the type byte in the file
  ByteView data;        // without the checksum byte
  bool isExtended() const { return type & 1; }  // the 32-bit form of its record
};

// Cuts records from a file's bytes, from a position on. Unknown types
// (2518), bad lengths (2514), wrong checksums with -c (2517) and records
// illegal (2519) or unsupported (2520) for the target end the run; skipped
// records are passed over.
class OmfRecordReader {
 public:
  OmfRecordReader(LinkContext& link, std::u16string_view fileName, ByteView file, size_t position)
      : link_(link), fileName_(fileName), file_(file), position_(position) {}

  // The next record that is handled, or none at the end of the file.
  std::optional<OmfRecord> next();
  size_t position() const { return position_; }
  std::u16string_view fileName() const { return fileName_; }

 private:
  LinkContext& link_;
  std::u16string_view fileName_;
  ByteView file_;
  size_t position_;
};

}  // namespace zrk::link

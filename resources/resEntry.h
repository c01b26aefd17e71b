// The entry of a compiled resource file (.res): a header, the data, and
// zero padding up to the next multiple of 4 from the start of the file.
//
// Header fields, little-endian, in file order:
//   DataSize u32         bytes of data (some kinds count their padding)
//   HeaderSize u32       bytes of this header
//   Type                 0xFFFF + u16 type number, or a terminated UTF-16 text
//   Name                 0xFFFF + u16 id, or a terminated UTF-16 text;
//                        zero bytes follow up to a multiple of 4
//   DataVersion u32      0
//   MemoryFlags u16      by kind
//   LanguageId u16       0 (language neutral)
//   Version u32          0
//   Characteristics u32  0
// HeaderSize is 32 with ordinal type and name. Every file starts with the
// empty entry: DataSize 0, HeaderSize 32, type 0 and name 0.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/jui/byteCursor.h"
#include "resources/byteSource.h"
#include "resources/byteWriter.h"

namespace ZrkResource {

// Resource type numbers.
namespace resType {
inline constexpr uint16_t cursor = 1;
inline constexpr uint16_t bitmap = 2;
inline constexpr uint16_t icon = 3;
inline constexpr uint16_t menu = 4;
inline constexpr uint16_t dialog = 5;
inline constexpr uint16_t stringTable = 6;
inline constexpr uint16_t accelerators = 9;
inline constexpr uint16_t rawData = 10;
inline constexpr uint16_t groupCursor = 12;
inline constexpr uint16_t groupIcon = 14;
inline constexpr uint16_t version = 16;
inline constexpr uint16_t manifest = 24;
}  // namespace resType

namespace memoryFlags {
inline constexpr uint16_t none = 0x0000;
inline constexpr uint16_t pure = 0x0030;          // moveable, pure
inline constexpr uint16_t discardable = 0x1030;  // moveable, pure, discardable
inline constexpr uint16_t cursorImage = 0x1010;  // moveable, discardable
}  // namespace memoryFlags

inline constexpr uint32_t ordinalHeaderSize = 32;

// A type or name: the text when it is not empty, else the ordinal.
struct EntryName {
  std::u16string_view text;
  uint16_t ordinal = 0;
};

// The name a writer gives an entry from its caller's id and name.
EntryName callerName(int32_t id, const char16_t* name);

struct EntryHeader {
  uint32_t dataSize = 0;
  EntryName type;
  EntryName name;
  uint16_t memoryFlags = 0;
};

// Appends the header's bytes.
void appendEntryHeader(ByteWriter& out, const EntryHeader& header);
uint32_t entryHeaderSize(const EntryName& type, const EntryName& name);

// A header as read back.
struct ReadHeader {
  uint64_t start = 0;
  uint32_t dataSize = 0;
  uint32_t headerSize = 0;
  ZRK_JUI::NameOrOrdinal type;
  ZRK_JUI::NameOrOrdinal name;

  uint64_t dataStart() const { return start + headerSize; }
  // Where the next entry starts: data and padding skipped.
  uint64_t next() const { return start + headerSize + ((uint64_t{dataSize} + 3) & ~uint64_t{3}); }
};

// The header at start, when it is whole: its sizes hold its fields and its
// data lies inside the source.
std::optional<ReadHeader> readEntryHeader(const ByteSource& source, uint64_t start);

}  // namespace ZrkResource

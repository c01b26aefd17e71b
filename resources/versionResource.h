// The version resource (the data of a type 16 entry), laid out as the Win32
// version information: nested blocks of wLength u16, wValueLength u16,
// wType u16 (0 binary, 1 text), a terminated UTF-16 key, zero bytes to a
// multiple of 4, the value.
//
//   root "VS_VERSION_INFO"   wValueLength 52: the fixed information
//                            (0xFEEF04BD, 0x00010000, file and product
//                            versions, flags mask 0x3F, flags, OS, type,
//                            subtype, date 0 0)
//   "StringFileInfo"         one string table per block, keyed by 8
//                            lower-case hexadecimal digits (language, then
//                            code page), holding the block's strings
//                            (wValueLength: characters with terminator)
//   "VarFileInfo"            "Translation": language and code page (u16
//                            each) per block
//
// A string's wLength leaves out the padding after its value; a string
// table's and the string file information's leave out the padding after
// their last string. The whole is always a multiple of 4.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "resources/byteWriter.h"
#include "resources/versionInfo.h"

namespace ZrkResource {

struct VersionBlock {
  uint16_t language = 0;
  uint16_t codePage = 0;
  std::vector<std::pair<std::u16string, std::u16string>> pairs;
};

// The version data; fails (writes nothing) without blocks, or when a length
// would not fit in 16 bits.
bool writeVersionData(ByteWriter& out, const HEAD_VERSIONINFO& head, const std::vector<VersionBlock>& blocks);

// The blocks of a GUI list of versioninfo_block.
std::vector<VersionBlock> versionBlocks(const versioninfo_blocklist* blocks);

struct VersionData {
  HEAD_VERSIONINFO head{};
  std::optional<VersionBlock> firstBlock;  // the first string table
};

// Reads the fixed information and the first string table of version data;
// what lies outside the data is not read.
VersionData readVersionData(std::span<const uint8_t> data);

// Rewrites, in place, the value of the first string of the first string
// table of the version resource that follows the leading empty entry of a
// .res file, when that string's key is key. The value keeps its length:
// value is cut, or followed by zero characters. Answers 1 when it was
// replaced, 0 otherwise (nothing changed).
int updateTimeInfo(std::u16string_view resFile, std::u16string_view key, std::u16string_view value);

}  // namespace ZrkResource

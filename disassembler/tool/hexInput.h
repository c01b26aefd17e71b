// Hex digits typed by a person ("55 8b ec", "558BEC") as bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zrk::opcodeLens {

// Pairs of hex digits, with any white space between the pairs. Fails on any
// other character or an odd digit left over.
std::optional<std::vector<uint8_t>> parseHexBytes(std::string_view text);

// A hex number with an optional 0x prefix, at most 16 digits.
std::optional<uint64_t> parseHexNumber(std::string_view text);

}  // namespace zrk::opcodeLens

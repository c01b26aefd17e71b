// Services over the bytes of binaries: the compact hexadecimal text form,
// byte search, and reals stored inside a binary.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/support/binaryBlock.h"

namespace ZRK::RunTime {

// Two upper-case hexadecimal digits per byte, high nibble first.
std::u16string toStringCompact(std::span<const uint8_t> bytes);

// Pairs of hexadecimal digits (either case) back to bytes; fails on any
// other character and on an odd number of characters. The non-atomic form
// differs only in the kind of collected block it will allocate.
std::optional<Binary> toBinaryCompact(std::u16string_view text);
inline std::optional<Binary> toBinaryCompactNonAtomic(std::u16string_view text) { return toBinaryCompact(text); }

// The byte index of the first occurrence of pattern in data. An empty
// pattern matches at 0 in non-empty data; empty data never matches.
std::optional<size_t> binarySearch(std::span<const uint8_t> data, std::span<const uint8_t> pattern);

// The 8-byte real at a byte offset of a binary's data. The offset is not
// checked: the caller keeps offset + 8 within the binary.
void SetReal(uint8_t* data, size_t offset, double value);
double GetReal(const uint8_t* data, size_t offset);

}  // namespace ZRK::RunTime

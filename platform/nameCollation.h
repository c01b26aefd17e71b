// The order of names in the sorted name trees of stored databases.
//
// In place of the operating system's locale-aware string comparison, one
// frozen rule that every build and machine applies alike (the case mapping is
// the platform's own table, never the C library's locale):
//
//  1. Units are compared one by one by their weight: first every unit that is
//     neither a letter nor a digit (by code unit), then digits (by code unit),
//     then letters, compared after lower-casing. A name that is a prefix of
//     another comes first.
//  2. Names equal under 1 differ only in the case of letters: at the first
//     unit where they differ, the one that is its own lower case comes first,
//     else the smaller code unit.
//
// So "a-b" < "a1" < "ab" < "aB" < "b": case decides only between names
// otherwise equal, as in a dictionary.
//
// 8-bit names are bytes of a code page that this layer does not interpret:
// bytes below 0x80 are weighed as the ASCII units above; bytes from 0x80 on
// are letters without case, ordered by value after the ASCII letters.
#pragma once

#include <string_view>

namespace zrk::platform {

// <0, 0 or >0; 0 only for identical names.
int collateNames(std::u16string_view a, std::u16string_view b);
int collateNames8(std::string_view a, std::string_view b);

}  // namespace zrk::platform

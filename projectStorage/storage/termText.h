// The texts of the typed values a storage tree keeps, and the quoted string
// texts its messages show: the run time's term texts.
//
// This file is the one seam to the run time's term text writer and reader
// (`toString`, `tryString2Term`). Until the library can call them, it holds
// the least of them that the storage tree needs: numbers in decimal (a
// leading "-" for negative integers), "true" and "false", string literals
// quoted and escaped; read back are decimal and "0x" hexadecimal numbers
// with an optional sign and surrounding white space, range-checked, and the
// two boolean names in any letter case. Every reader fails, never raises, on
// a text that is not such a term. When the run time's routines land, these
// bodies call them and nothing else of the library changes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace storage::termText {

std::u16string unsignedText(uint32_t value);
std::u16string integerText(int32_t value);
std::u16string addressText(uint64_t value);
std::u16string booleanText(bool value);

std::optional<uint32_t> tryUnsigned(std::u16string_view text);
std::optional<int32_t> tryInteger(std::u16string_view text);
std::optional<uint64_t> tryAddress(std::u16string_view text);
std::optional<bool> tryBoolean(std::u16string_view text);

// A string as a literal: double quotes around it; line feed, tab, carriage
// return, double quote and backslash escaped with a backslash; U+FFFE and
// U+FEFF as "\u" and four hexadecimal digits.
std::u16string stringText(std::u16string_view text);
// A list of strings: "[", the literals separated by ",", "]".
std::u16string stringListText(std::span<const std::u16string> texts);

}  // namespace storage::termText

// The texts of the typed values a storage tree keeps, and the quoted string
// texts its messages show: the run time's term texts.
//
// The readers are the run time's `tryTermFromString` for the types
// unsigned, integer, unsigned64 and boolean (the descriptor builder's
// ScalarTypes, made for each call): white space around the term, an optional sign,
// decimal, "0x" hexadecimal or "0o" octal digits, range-checked; boolean
// names in any letter case, optionally followed by "()". They fail, never
// raise, on a text that is not such a term. The writers hold the least of
// the run time's `toString` the tree needs: numbers in decimal (a leading
// "-" for negative integers), "true" and "false", string literals quoted
// and escaped.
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

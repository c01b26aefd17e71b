// String routines of the language's string library that are not compiled
// code: making, searching, replacing, trimming, classes, token scanning and
// the escaping between language strings and COM BSTRs.
//
// Strings are UTF-16 texts. Where a routine hands back (part of) its
// argument unchanged it returns a view into the argument: on the collected
// heap that is the same object (or a pointer into it, which stays valid
// because the collector sees interior pointers). Routines that build a new
// string return it by value; their exported forms (exportedForms.h)
// allocate it on the collected heap under memory-profile context 10. Positions are 0-based character indices.
// Character classes are the platform's frozen tables.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZRK::RunTime {

std::u16string create(size_t n);
// n characters repeating fill; 0 gives the empty string; an empty fill
// with n > 0 raises 305.
std::u16string create(size_t n, std::u16string_view fill);
std::string create8(size_t n);

// The first occurrence; none in the empty string (even of the empty
// pattern); the empty pattern in a non-empty string is at 0.
std::optional<size_t> search(std::u16string_view s, std::u16string_view pattern);
std::optional<size_t> searchch(std::u16string_view s, char16_t c);
// The last occurrence; the empty pattern is found at the string's length.
std::optional<size_t> searchBack(std::u16string_view s, std::u16string_view pattern);
// 1 + the position of the last occurrence, or 0 when absent.
size_t searchBackCh(std::u16string_view s, char16_t c);
// The first occurrence among the first count characters (a count beyond
// the text is cut to its length).
std::optional<size_t> searchForChar(std::u16string_view s, char16_t c, size_t count);
std::optional<size_t> searchForChar8(std::string_view s, char c, size_t count);

// Case modes of replace: 1 searches case-sensitively; any other mode
// without case; -1 also gives each replacement the case of the text it
// replaces, position by position.
inline constexpr int caseSensitive = 1;
inline constexpr int caseAdjusting = -1;

struct Replaced {
  std::u16string text;
  size_t count;
};
// Replaces the non-overlapping matches of find, left to right (only the
// first with firstOnly).
Replaced replace(std::u16string_view s, std::u16string_view find, std::u16string_view replacement, int caseMode,
                 bool firstOnly);

std::u16string_view trimFront(std::u16string_view s);
std::u16string_view trimLast(std::u16string_view s);
// Each run of blanks (spaces and tabs) between the leading and the
// trailing white space becomes one space; a text of white space only comes
// back unchanged.
std::u16string trimInner(std::u16string_view s);

// True when every character is a letter (and for the empty string).
bool isAlpha(std::u16string_view s);
// As wcsncmp: negative, 0 or positive by code units of the first n.
int compareN(std::u16string_view a, std::u16string_view b, size_t n);

// The first token after leading white space (identifier, number or one
// character) and the text after it, both views into the argument; fails
// when only white space remains.
struct FrontToken {
  std::u16string_view token;
  std::u16string_view rest;
};
std::optional<FrontToken> frontToken(std::u16string_view s);

// Succeeds when the string has at least count characters.
bool tryCheckPosition(size_t count, std::u16string_view s);

// BSTRs may hold U+0000, language strings may not: a BSTR's U+0000 is
// written as U+FFFF U+FFFF and its U+FFFF as U+FFFF U+FFFE.
size_t getZarnikStringLength(std::u16string_view bstr);
std::u16string toString(std::u16string_view bstr);
// The BSTR's characters back from the escaped form; a U+FFFF followed by
// anything else, or last, is kept.
std::u16string toBstr(std::u16string_view s);

}  // namespace ZRK::RunTime

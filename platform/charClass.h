// Character classes and case mapping of UTF-16 code units.
//
// One frozen table (platform/charTables.inc, made by
// scripts/gen-char-tables.py) stands in for the operating system's character
// type and case services, so that every build and every machine classifies
// and folds text alike, whatever the C library's locale says. The class bits
// have the values of the Windows C1 character types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zrk::platform {

namespace charClass {
inline constexpr uint16_t upper = 0x001;
inline constexpr uint16_t lower = 0x002;
inline constexpr uint16_t digit = 0x004;
inline constexpr uint16_t space = 0x008;
inline constexpr uint16_t punct = 0x010;
inline constexpr uint16_t cntrl = 0x020;
inline constexpr uint16_t blank = 0x040;
inline constexpr uint16_t xdigit = 0x080;
inline constexpr uint16_t alpha = 0x100;
inline constexpr uint16_t defined = 0x200;
}  // namespace charClass

// The class bits of one code unit; surrogates and unassigned units have none.
uint16_t charType(char16_t c);

inline bool isAlpha(char16_t c) { return charType(c) & charClass::alpha; }
inline bool isDigit(char16_t c) { return charType(c) & charClass::digit; }
inline bool isSpace(char16_t c) { return charType(c) & charClass::space; }
inline bool isUpper(char16_t c) { return charType(c) & charClass::upper; }
inline bool isLower(char16_t c) { return charType(c) & charClass::lower; }

char16_t toLower(char16_t c);
char16_t toUpper(char16_t c);
std::u16string toLower(std::u16string_view text);
std::u16string toUpper(std::u16string_view text);

// Compares code unit by code unit after lower-casing: <0, 0 or >0.
int compareNoCase(std::u16string_view a, std::u16string_view b);

}  // namespace zrk::platform

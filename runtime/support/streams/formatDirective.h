// One "%" directive of a format string, as the directive parser reads the
// characters after the "%": width, precision, zero fill, alignment and the
// kind letter.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

struct FormatDirective {
  // The kinds besides the letters: none given, and "plain" (the argument
  // written as plain write writes it, occupying nothing).
  static constexpr char16_t noKind = 0;
  static constexpr char16_t plain = u' ';

  uint32_t width = 0;
  uint32_t precision = 0;
  bool hasPrecision = false;
  bool zeroFill = false;
  bool rightAligned = true;  // false after "-"
  char16_t kind = noKind;
  uint32_t length = 0;  // characters the directive occupies after the "%"
};

// Reads a directive from the characters after a "%" (a text ending in
// U+0000):
// - "." followed by neither a digit nor an ASCII letter is plain;
// - otherwise "0" as the very first character sets zero fill, "-" before
//   any digit clears right alignment (after a digit it ends the
//   directive), digits make the width or, after ".", the precision (a "."
//   is taken once and only before a digit, else it ends the directive);
// - the first other character, when it is one of B D O P R U X c d e f g o
//   s u x, is the kind and is consumed; otherwise it stays text, and the
//   directive is plain when nothing was read.
// Width and precision stop growing at 0xFFFFFFFF.
FormatDirective parseDirective(const char16_t* text);

}  // namespace ZRK::RunTime

// The reader of an integral literal's text as an unsigned64 term, with the
// contract of the run time's term reader for that type: whitespace around
// the number; an optional "+" directly before it; "0x" or "0X" and
// hexadecimal digits, "0o" or "0O" and octal digits, or decimal digits.
// Errors are the reader's: 316 a value above 2^64 - 1, 317 a character that
// is no digit where one must stand, 319 the end of the text where a number
// must stand, 322 a character after the number.
//
// This is the seam to the run time's readers: when they are built, the
// body of readUnsigned64Term calls their string2Term for unsigned64 (in a
// form the compiler can call outside trap records) and this file goes.
#pragma once

#include <cstdint>
#include <string_view>

namespace zrk::compiler {

// The value the text denotes; raises the reader's run-time errors.
uint64_t readUnsigned64Term(std::u16string_view text);

}  // namespace zrk::compiler

// The text form of terms.
#pragma once

#include "foundation/tix/term.h"

#include <string>

namespace zrk::tix {

enum class writeMode {
  write,   // strings and characters as they are: what scripts write
  quoted,  // strings in double quotes and characters in single quotes, escaped: readable back
};

// Integers in decimal, reals in their shortest exact form with a point or
// exponent, compounds as name(a,b), lists as [a,b|T], an unbound variable
// by its name ("_" when it has none), a pointer as 0x and at least eight
// upper-case hexadecimal digits, an object as <object>. Raises runError
// when t nests deeper than maxNesting.
std::u16string writeTerm(const term& t, writeMode mode);

}  // namespace zrk::tix

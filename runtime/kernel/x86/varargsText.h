// Formatting an error text with C varargs: the conversions of the text say
// what each argument is (%d %u %x %X %c as 32-bit words, %I64 forms as 64
// bits, %e %f %g as doubles, %s a UTF-16 text and %S an 8-bit one, "*"
// widths as words), as the compiled callers pass them.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

#include "runtime/kernel/moduleStrings.h"

namespace ZRK::Kernel {

// errorDescription (runTimeError.h) of code from module with the varargs.
std::u16string describeWithVarargs(ModuleHandle module, unsigned code, va_list args);

}  // namespace ZRK::Kernel

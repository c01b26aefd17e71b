// The run time's numbered errors raised from C++ code that catches them as
// C++ exceptions (the compiler, the browse-information library): each
// leaves as a ZRK::Kernel::RunTimeErrorException with the run time's code
// and text, in every build, the 32-bit one included (see
// raisingAsException).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/format.h"
#include "runtime/support/numericConversion.h"

namespace ZRK::RunTime::asException {

// The run-time support library's error of that code, its text filled with
// the arguments.
[[noreturn]] void raiseRunTimeError(unsigned code, std::initializer_list<zrk::FormatArg> args = {});
// Processor exception 1, "Integral overflow": a checked integer operation
// whose result does not fit.
[[noreturn]] void raiseIntegralOverflow();
// Processor exception 1, "Integral divide by zero".
[[noreturn]] void raiseIntegralDivideByZero();
// 302, the value (as text) outside the numeric domain.
[[noreturn]] void raiseRangeError(const std::string& valueText, const NumericDomain& domain);
// 306, "Invalid object conversion from '%s': unsupported interface '%s'".
[[noreturn]] void raiseObjectConversion(std::u16string_view className, std::u16string_view interfaceName);
// 311: a second value asserted into a single-valued fact (fact, database).
[[noreturn]] void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database);
// 319, "Unexpected end of stream".
[[noreturn]] void raiseEndOfStream();
// 329: a single-valued fact read before it has a value (fact, database).
[[noreturn]] void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database);

}  // namespace ZRK::RunTime::asException

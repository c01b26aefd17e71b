// The run time's errors that the semantic tree's classes raise, as the
// compiler meets them: a RunTimeErrorException with the run time's code and
// text, in every build. The compiler runs no trap records, so it raises
// the exception itself rather than through the run time's raise routines
// (which, in the x86 build, jump to the nearest trap record).
#pragma once

#include <initializer_list>
#include <string_view>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"


namespace zrk::compiler::runTimeErrors {

// The run-time support library's error of that code, its text filled with
// the arguments.
[[noreturn]] void raiseRunTimeError(unsigned code, std::initializer_list<FormatArg> args = {});
// Processor exception 1, "Integral overflow": a checked integer operation
// whose result does not fit.
[[noreturn]] void raiseIntegralOverflow();
// Processor exception 1, "Integral divide by zero".
[[noreturn]] void raiseIntegralDivideByZero();
// 311: a second value asserted into a single-valued fact (fact, class).
[[noreturn]] void raiseDetermFactIsAlreadyAsserted(std::u16string_view fact, std::u16string_view database);
// 329: a single-valued fact read before it has a value (fact, class).
[[noreturn]] void raiseSingleFactHasNoValue(std::u16string_view fact, std::u16string_view database);

}  // namespace zrk::compiler::runTimeErrors

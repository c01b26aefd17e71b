// Processor exceptions as the run time reports them.
//
// On the real target an integer overflow (INTO), a division by zero or an
// unmasked floating-point exception is a processor trap that the kernel turns
// into run-time error 1 with the exception's description. Portable code
// raises the same error explicitly through these routines instead of relying
// on the trap, so that no signed-overflow or division-by-zero undefined
// behaviour ever happens in C++.
#pragma once

#include <string_view>

namespace ZRK::RunTime {

// The code under which the kernel reports a processor exception.
inline constexpr unsigned processorExceptionError = 1;

[[noreturn]] void raiseIntegralOverflow();
[[noreturn]] void raiseIntegralDivideByZero();
[[noreturn]] void raiseFloatOverflow();
[[noreturn]] void raiseFloatDivideByZero();

// The internal-error exit: reports the routine's name on standard error and
// ends the process (a fault of the run time itself, never of user input).
[[noreturn]] void internalError(std::string_view routine);

}  // namespace ZRK::RunTime

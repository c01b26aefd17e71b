// Raising in the x86 build: errors become trap information objects and
// travel to the nearest trap record (the host build throws a C++ exception
// instead, see runtime/kernel/runTimeError.h).
//
// The raise routines are exports for compiled code and the libraries; the
// forms with format arguments take them as C varargs, typed by the
// conversions of the error's text, and leave their removal to the caller.
// None returns.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/kernel/moduleStrings.h"
#include "runtime/kernel/x86/interimTrapInfo.h"

namespace ZRK::Kernel {

// The raise routines live in their own namespace: the host build's C++
// raise API (runTimeError.h) has the same names.
namespace x86 {

// The exception-predicate hook: sees every error raised with a text and
// every trapped system exception before the catch code runs.
struct RZarnikExceptionPredicateStruct {
  const void* function;  // function(info) or function(data, info), caller removes
  const void* data;
};

extern "C" {
[[noreturn]] void RunTimeError(unsigned code, ...) asm("zrkKernel_RunTimeError");
[[noreturn]] void RunTimeErrorFromModule(ModuleHandle module, unsigned code, ...)
    asm("zrkKernel_RunTimeErrorFromModule");
[[noreturn]] void RunTimeErrorFromModule7(ModuleHandle module, unsigned code, uint32_t address, ...)
    asm("zrkKernel_RunTimeErrorFromModule7");
[[noreturn]] void RunTimeErrorFromModule8(ModuleHandle module, unsigned code, const uint32_t* slot, ...)
    asm("zrkKernel_RunTimeErrorFromModule8");
[[noreturn]] void RunTimeErrorWithCursorFromModule(ModuleHandle module, unsigned code, const TFullCursor* cursor,
                                                   ...) asm("zrkKernel_RunTimeErrorWithCursorFromModule");
[[noreturn]] void InternalError(const char16_t* text, ...) asm("zrkKernel_InternalError");
[[noreturn]] void ZRK_STDCALL SystemAPIError(const char* apiName) asm("zrkKernel_SystemAPIError");
[[noreturn]] void RunTimeError_StackCheck() asm("zrkKernel_RunTimeError_StackCheck");
[[noreturn]] void RunTimeError_FloatDivideByZero() asm("zrkKernel_RunTimeError_FloatDivideByZero");
// Raised without the hook and without a text; the address is the return
// address - 1 and the stack position the return address's slot.
[[noreturn]] void ZRK_STDCALL ZRK_ErrorExit(unsigned code) asm("zrkKernel_ZRK_ErrorExit");
TrapInfo* ZRK_STDCALL ZRK_ErrorExitCreate(unsigned code) asm("zrkKernel_ZRK_ErrorExitCreate");
[[noreturn]] void ZRK_STDCALL ZRK_ErrorExit7(const TrapInfo* info) asm("zrkKernel_ZRK_ErrorExit7");

// Stores a collected copy of the current hook through previous, then
// installs a copy of hook.
void ZRK_STDCALL SetZarnikExceptionPredicate(const RZarnikExceptionPredicateStruct* hook,
                                             RZarnikExceptionPredicateStruct** previous)
    asm("zrkKernel_SetZarnikExceptionPredicate");

// Runs routine under a last-resort handler that reports any exception;
// returns the application exit code, or the error code of the exception.
unsigned ZRK_STDCALL RunTrappedProgramWithDiagnostics(void (*routine)())
    asm("zrkKernel_RunTrappedProgramWithDiagnostics");
void ZRK_STDCALL SetApplicationExitCode(unsigned code) asm("zrkKernel_SetApplicationExitCode");
void ZRK_STDCALL DisableErrorMessageBox() asm("zrkKernel_DisableErrorMessageBox");
}

// The raising step: resets the FPU, calls the hook under a handler that
// takes any exception, then throws info with TrapFail. Returns (false) only
// when an exception escaped from the hook.
bool raisingStep(TrapInfo* info);

// Raises info as the kernel exception (code 0xE0FA1104 with the parameters
// 0xE0FA1104 and info).
[[noreturn]] void raiseKernelException(const TrapInfo* info, uint32_t flags);

}  // namespace x86
}  // namespace ZRK::Kernel

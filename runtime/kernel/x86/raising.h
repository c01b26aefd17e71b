// Raising in the x86 build: errors become trap information objects and
// travel to the nearest trap record. The C++ raise routines of
// runtime/kernel/runTimeError.h end here in this build; the host build
// throws a C++ exception instead.
//
// The exports below are what compiled code calls: the forms with format
// arguments take them as C varargs, typed by the conversions of the error's
// text, and leave their removal to the caller. None returns.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/moduleStrings.h"
#include "runtime/kernel/trapInfo.h"

namespace ZRK::Kernel {

// The exports for compiled code live in their own namespace: the C++ raise
// API (runTimeError.h) has the same names with other parameters.
namespace x86 {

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
[[noreturn]] void RunTimeError_FloatDivideByZero() asm("zrkKernel_RunTimeError_FloatDivideByZero");
trapInfo_interface* ZRK_STDCALL ZRK_ErrorExitCreate(unsigned code) asm("zrkKernel_ZRK_ErrorExitCreate");
[[noreturn]] void ZRK_STDCALL ZRK_ErrorExit7(const trapInfo_interface* info) asm("zrkKernel_ZRK_ErrorExit7");

}

// The one end of every raise with a text: a trap information object for
// code with description (from heapDescription), address, stack position and
// cursor, shown to the hook and thrown to the nearest trap record. A null
// description marks an error raised while another raise was being prepared
// (an exhausted heap): it travels in a per-thread object without text or
// backtrace, as the heap cannot give one.
[[noreturn]] void raiseError(unsigned code, uintptr_t address, uintptr_t stackPosition, const char16_t* description,
                             const TFullCursor* cursor = nullptr);
// Starts preparing a raise: a copy of text on the collected heap for
// raiseError, or null when another raise is being prepared already.
const char16_t* heapDescription(std::u16string_view text);

// The raising step: resets the FPU, calls the hook under a handler that
// takes any exception, then throws info with TrapFail. Returns (false) only
// when an exception escaped from the hook.
bool raisingStep(trapInfo_interface* info);

// Raises info as the kernel exception (code 0xE0FA1104 with the parameters
// 0xE0FA1104 and info).
[[noreturn]] void raiseKernelException(const trapInfo_interface* info, uint32_t flags);

}  // namespace x86
}  // namespace ZRK::Kernel

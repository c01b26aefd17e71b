// Structured exception dispatch of the x86 build, as Windows does it.
//
// An exception is an ExceptionRecord and the Context of the point where it
// happened. Dispatch walks the registration chain of the thread block from
// FS:[0] to 0xFFFFFFFF and calls each record's handler (stdcall, with the
// record, the registration record's address, the context and a null
// dispatcher context), restoring ESP after each call. A handler that
// returns continueExecution resumes the (possibly edited) context; one that
// returns continueSearch passes the exception on; when the chain ends, the
// exception is reported on standard error and the process exits with the
// low byte of the code (1 when that is 0).
//
// Exceptions come from RaiseException and from processor faults, which
// arrive as signals on the thread's alternate signal stack: the signal
// handler only describes the fault and makes the thread continue in the
// dispatch on its own stack, below the faulting frame, so that handlers may
// allocate and the collector sees one stack. Faults become these codes:
// SIGSEGV and SIGBUS C0000005 (parameters: 0 read or 1 write, address), in
// the stack guard C00000FD (after opening the guard); SIGFPE integer divide
// C0000094, integer overflow and the INTO trap C0000095 (qemu delivers INTO
// as SIGSEGV: it is recognised from the instruction bytes before EIP),
// floating-point faults C000008D to C0000093; SIGILL C000001D.
//
// The x87 unit of qemu's user-mode emulation never delivers unmasked
// floating-point exceptions: code that must see them tests the status word
// and raises them itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/x86/exceptionRecord.h"

namespace zrk::platform::x86 {

// Installs the fault handlers for the process (once; later calls do
// nothing). Faults of threads without a thread block keep the system's
// default action.
void installExceptionDispatch();

// Raises an exception: at most 15 parameters are kept; flags other than
// exceptionNoncontinuable are ignored. Returns when a handler continues
// execution; a continued non-continuable exception raises C0000025.
extern "C" void __attribute__((stdcall)) RaiseException(uint32_t code, uint32_t flags, uint32_t numberParameters,
                                                        const uint32_t* parameters)
    asm("zrkPlatform_RaiseException");

// Continues execution in context: loads the SSE and x87 registers when the
// context carries them (the context of a fault does), then the general
// registers, EFLAGS, ESP and EIP. The context must not lie within the 16
// bytes below its own ESP.
// Handlers that leave a non-continuable exception call it directly.
extern "C" [[noreturn]] void resumeContext(const Context* context) asm("zrkPlatform_resumeContext");

}  // namespace zrk::platform::x86

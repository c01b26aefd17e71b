// The last-resort handler of a goal or a thread and the fatal error report
// it writes, plus the small texts error messages show.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/trapInfo.h"

namespace ZRK::Kernel {

inline constexpr size_t maximalFatalReport = 2046;
inline constexpr std::u16string_view fatalErrorTitle = u"Zarnik fatal error message";

// The report for trap raised in the program named programFileName (empty
// when it cannot be read): "Exception in module: NAME\r\n", the source
// position "FILE(LINE) : " when one is known, "error r" with the code in
// at least three digits, and ": " with the description when there is one;
// at most 2046 characters.
std::u16string fatalReportText(trapInfo_interface* trap, std::u16string_view programFileName);

// Writes the report on the standard error console in red, framed by line
// ends.
void writeFatalReport(std::u16string_view report);

// Runs routine with the application exit code set to 0 and answers that
// code when it returns. An error that escapes it is reported and answered
// by its code; any other exception counts as a system exception (code 1).
// In the x86 build an assembly routine (stdcall) under a last-resort
// registration record; in the host build a C++ catch.
using TrappedRoutine = void (*)();
#if defined(ZRK_X86)
unsigned ZRK_STDCALL RunTrappedProgramWithDiagnostics(TrappedRoutine routine)
    asm("zrkKernel_RunTrappedProgramWithDiagnostics");
#else
unsigned RunTrappedProgramWithDiagnostics(TrappedRoutine routine);
#endif
void ZRK_STDCALL SetApplicationExitCode(unsigned code);
unsigned applicationExitCode();
// The report always reaches standard error here; the flag tells whether a
// program without a console may show it in a message box.
void ZRK_STDCALL DisableErrorMessageBox();
bool errorMessageBoxAllowed();

// The last resort's step: writes the report of trap for this program and
// answers its code.
unsigned reportFatalError(trapInfo_interface* trap);

// "$[01,AB]": the first 10 of n bytes in hexadecimal, " ... " when there are
// more; the kernel's text 300 when they cannot be read.
char16_t* PrepareRawMemoryForErrorMessage(const void* address, size_t n);
char16_t* PrepareBinaryForErrorMessage(const unsigned char* binary);

}  // namespace ZRK::Kernel

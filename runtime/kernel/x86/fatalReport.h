// The fatal error report that the last-resort handler of
// RunTrappedProgramWithDiagnostics writes on standard error.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/x86/interimTrapInfo.h"

namespace ZRK::Kernel {

// "Exception in module: <program file name without directory>\r\n" (when
// the name is known), then "error r<code, at least three digits>", then
// ": <description>" when there is one; at most 2046 characters. Source
// positions join it when the kernel's line lookup does.
std::u16string fatalReportText(std::u16string_view programFileName, unsigned code, std::u16string_view description);

// Writes the report of info: a line end, the text in red, a line end.
void reportFatalError(TrapInfo* info);

}  // namespace ZRK::Kernel

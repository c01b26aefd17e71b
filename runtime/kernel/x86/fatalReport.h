// The fatal error report that the last-resort handler of
// RunTrappedProgramWithDiagnostics writes on standard error.
#pragma once

#include <string>
#include <string_view>

#include "runtime/kernel/x86/interimTrapInfo.h"

namespace ZRK::Kernel {

// Where in the source an error was raised: a file and a line (0 unknown).
struct SourcePosition {
  std::u16string_view fileName;
  unsigned line = 0;
};

// "Exception in module: <program file name without directory>\r\n" (when
// the name is known), then "<file>(<line>) : " when the position has a file
// (the line left out when 0), then "error r<code, at least three digits>",
// then ": <description>" when there is one; at most 2046 characters.
std::u16string fatalReportText(std::u16string_view programFileName, const SourcePosition& position, unsigned code,
                               std::u16string_view description);

// Writes the report of info: a line end, the text in red, a line end.
void reportFatalError(TrapInfo* info);

}  // namespace ZRK::Kernel

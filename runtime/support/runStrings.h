// zrkRun's string table: the texts of the run-time support library's errors.
#pragma once

#include "runtime/kernel/moduleStrings.h"

namespace ZRK::RunTime {

extern const ZRK::Kernel::ModuleStrings runStrings;

// zrkRun's own module handle, as its raises pass it.
inline ZRK::Kernel::ModuleHandle runModule() { return &runStrings; }

}  // namespace ZRK::RunTime

// The profiler hooks and stack allocation in the COFF form
// (moduleStubs.inc, coffForm.h).
#include "coffForm.h"
#include "moduleStubs.inc"

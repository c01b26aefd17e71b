// The profiler hooks and stack allocation in the ELF form (moduleStubs.inc,
// elfForm.h). A test program without a goal has none: the goal is weak.
#include "elfForm.h"
#include "moduleStubs.inc"

        .weak _ZARNIK_Goal
        .hidden zrkModule_profileFlag
        .section .note.GNU-stack,"",@progbits

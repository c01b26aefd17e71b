// The start-up stubs in the ELF form (startUpStubs.inc, elfForm.h).
#include "elfForm.h"
#include "startUpStubs.inc"

        .hidden zrkModule_tryCallHook
        .section .note.GNU-stack,"",@progbits

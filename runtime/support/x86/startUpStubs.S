// The ELF form of the start-up stubs, for the run time's own tests: code
// reaches its data relative to the global offset table (EBX) and calls the
// kernel and zrkRun through words that startUpImports.cpp binds, as a
// module's import slots are bound.
#define STUB(elfName, coffName) \
        .globl elfName; \
        .type elfName, @function; \
        elfName:
#define SETUP_BASE \
        call 7f; \
7:      pop ebx; \
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 7b)
#define IMPORT_CALL(name) call dword ptr zrkStartUp_##name@GOTOFF[ebx]
#define PUSH_ADDRESS(symbol) push dword ptr symbol@GOT[ebx]
#define MODULE_WORD(name) dword ptr name@GOTOFF[ebx]
#define GOAL _ZARNIK_Goal
#define DICTIONARY _ZRKStartOfDictionary

#include "startUpStubs.inc"

        .hidden zrkModule_tryCallHook
        .section .note.GNU-stack,"",@progbits

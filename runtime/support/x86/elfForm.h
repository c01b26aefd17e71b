// The ELF form of the module stubs' assembly (for the run time's own
// tests): each stub's ELF name; data relative to the global offset table
// (EBX); calls through the words that moduleImports.cpp binds, as a
// compiled module's import slots are bound.
#define STUB(elfName, coffName) \
        .globl elfName; \
        .type elfName, @function; \
        elfName:
#define SETUP_BASE \
        call 7f; \
7:      pop ebx; \
        add ebx, OFFSET _GLOBAL_OFFSET_TABLE_ + (. - 7b)
#define IMPORT_CALL(name) call dword ptr zrkImport_##name@GOTOFF[ebx]
#define PUSH_ADDRESS(symbol) push dword ptr symbol@GOT[ebx]
#define MODULE_WORD(name) dword ptr name@GOTOFF[ebx]
#define MODULE_BYTE(name) byte ptr name@GOTOFF[ebx]
#define GOAL _ZARNIK_Goal
#define DICTIONARY _ZRKStartOfDictionary

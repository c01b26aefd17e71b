// The COFF form of the module stubs' assembly, which the linker puts into
// compiled modules: each stub's link name; absolute addresses (the
// image's relocations fix them); calls through the import slots ("__imp_"
// names) of zrkKernel's, zrkRun's and the system's exports.
#define STUB(elfName, coffName) \
        .globl coffName; \
        coffName:
#define SETUP_BASE
#define IMPORT_CALL(name) call dword ptr [IMPORT_##name]
#define PUSH_ADDRESS(symbol) push OFFSET symbol
#define MODULE_WORD(name) dword ptr [name]
#define MODULE_BYTE(name) byte ptr [name]
#define GOAL _ZARNIK_Goal
#define DICTIONARY _ZRKStartOfDictionary

// Stubs that other stubs call, by their link names.
#define zrkModule_tryCallHook "?tryCallHook@ZRKDllHook@RunTime@ZRK@@SGHPAUHINSTANCE__@@KPAX@Z"
#define zrkModule_profileKindOfGoal "?profileKindOfGoal@Kernel@ZRK@@YGHPBE@Z"

#define IMPORT_KernelUnitInitialization "__imp_?KernelUnitInitialization@Kernel@ZRK@@YGHPAUHINSTANCE__@@@Z"
#define IMPORT_KernelUnitInitialization2 "__imp_?KernelUnitInitialization2@Kernel@ZRK@@YGHPAUHINSTANCE__@@_N@Z"
#define IMPORT_KernelUnitTermination "__imp_?KernelUnitTermination@Kernel@ZRK@@YAXPAUHINSTANCE__@@@Z"
#define IMPORT_ExeInitialization "__imp_?ExeInitialization@Kernel@ZRK@@YAHXZ"
#define IMPORT_RunGoal "__imp_?RunGoal@Kernel@ZRK@@YGIP6AIXZ@Z"
#define IMPORT_ExeTermination "__imp_?ExeTermination@Kernel@ZRK@@YAXH@Z"
#define IMPORT_RunUnitInitialization "__imp_?RunUnitInitialization@RunTime@ZRK@@YGHPAUHINSTANCE__@@@Z"
#define IMPORT_InitializationDictionaries "__imp_?InitializationDictionaries@RunTime@ZRK@@YGHPBUdicofdic@12@@Z"
#define IMPORT_RunUnitTermination "__imp_?RunUnitTermination@RunTime@ZRK@@YGXPAUHINSTANCE__@@@Z"
#define IMPORT_ExitProcess __imp__ExitProcess@4
#define IMPORT_InitiateProfile "__imp_?InitiateProfile@Kernel@ZRK@@YGXXZ"
#define IMPORT_RegisteredCall "__imp_?RegisteredCall@Kernel@ZRK@@YGXPAX@Z"
#define IMPORT_RegisteredCallMinProfile "__imp_?RegisteredCallMinProfile@Kernel@ZRK@@YGXPAX@Z"
#define IMPORT_RegisteredEndCall "__imp_?RegisteredEndCall@Kernel@ZRK@@YGXPAX@Z"

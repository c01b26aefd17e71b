// zrkRun's side of module start-up and termination: the registration of a
// module's dictionary of dictionaries (its class, symbol, type-descriptor
// and type-library tables), the classes' object layouts and initialisers,
// the memory profiler's contexts of the registered modules, and the
// unloading of a dynamic module's records.
//
// Registration, for each pair of the dictionary in order (a kind other than
// 1 to 4 ends it; a pair without a table is passed over):
// - 1, classes: the first such pair creates the module's record; each
//   descriptor not yet registered (word 1 zero) gets its method table (word
//   0), its canonical descriptor (word 2: the first registered interface of
//   its name, else itself) and is pushed at the head of the class list;
// - 2, symbols: each entry becomes the interned symbol of its text (a heap
//   copy for a dynamic module, whose image may go);
// - 3, type descriptors: the pair is kept in the record; word 0 of each
//   descriptor and of each of its own functors gets its method table;
// - 4, type libraries: word 0 gets its method table.
// Word 0 holds, in a module's image, the address of an import slot that
// holds the address of an exported `...VTBL_ptr` variable: it is replaced by
// the method table reached through both (a word that already is a method
// table is kept). Then every class that constructs objects gets its layout,
// and afterwards every class routine (scope-descriptor word 6) runs, both
// passes over the class list from its head.
#pragma once

#include "foundation/callingConvention.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/moduleRecords.h"

namespace ZRK::RunTime {

// Remembers the module that the next InitializationDictionaries registers
// and traces the call at level 5 (with "ZRK7Run __trace_log ON" first when a
// file "__trace_.log" lies in the current directory); the first call in the
// process installs the memory profiler's builder of every registered
// module's contexts. Answers 0.
int ZRK_STDCALL RunUnitInitialization(const void* module);
// Registers the dictionary for the remembered module, with the last kernel
// unit's dynamic flag, under RunTrappedProgramWithDiagnostics: answers 0,
// or the code of the error raised (after its report). While the memory
// profiler records, defines the contexts of this module.
int ZRK_STDCALL InitializationDictionaries(const dicofdic* dictionary);
// Traces the call; a dynamic module's record leaves the list (its
// interfaces' canonical pointers re-pointed), any other stays; a non-null
// module's root ranges are dropped.
void ZRK_STDCALL RunUnitTermination(const void* module);

// The memory profiler's contexts of every registered module (the builder
// that RunUnitInitialization installs): under the module's file name
// without its directory (empty when it cannot be read), each class's
// object context, then the domain contexts of each type of its kind-3
// table.
void ZRK_STDCALL defineModuleContexts(ZRK::Kernel::IPredefinedContextsBuilder* builder);

}  // namespace ZRK::RunTime

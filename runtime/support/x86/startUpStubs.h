// The start-up stubs that every module links in (startUpStubs.inc): the
// program entry, the DLL entry with its hook, and the module handle of a
// DLL. Here the names of their ELF form, for the run time's own tests; a
// compiled module has the COFF form (library zrkStartUpStubs).
//
// The stubs refer to the module's goal `_ZARNIK_Goal` (no arguments,
// unsigned result) and its dictionary of dictionaries
// `_ZRKStartOfDictionary`, which the module defines.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"

namespace ZRK::RunTime {

extern "C" {
// Kernel unit, run-time unit, dictionary and process initialisation (the
// first non-zero result ends the process with it), then the goal, both
// terminations and the process end with the goal's exit code.
[[noreturn]] void ZRK_STDCALL ZRKStartUp() asm("zrkModule_ZRKStartUp");
// Reason 1: saves the handle and starts the module (a null reserved word
// makes it dynamic), 1 when every step answered 0, else 0; reason 0: the
// hook's answer after both terminations; 2 and 3: the hook's answer;
// others: 1.
int ZRK_STDCALL ZRKDllMain(const void* module, uint32_t reason, void* reserved) asm("zrkModule_ZRKDllMain");
// The DLL's hook record {function, user data}: copied from record.
struct ZRKDllHook {
  void* function;
  void* userData;
};
void ZRK_STDCALL ZRKSetDllHook(const ZRKDllHook* record) asm("zrkModule_ZRKSetDllHook");
// The handle the DLL entry saved at process attach (null before).
const void* ZRKDllGetHandleModule() asm("zrkModule_ZRKDllGetHandleModule");
}

}  // namespace ZRK::RunTime

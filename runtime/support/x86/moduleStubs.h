// The stubs that every module links in rather than imports (moduleStubs.inc):
// the call profiler's hooks, their switches and the stack allocation of
// large frames; here the names of their ELF form, for the run time's own
// tests (a compiled module has the COFF form, library zrkStartUpStubs).
// While the module's profiling flag is set, the hooks report to the
// kernel's call profiler (RegisteredCall, RegisteredCallMinProfile,
// RegisteredEndCall) through the module's import slots of those exports.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/callingConvention.h"
#include "foundation/exportTable.h"

namespace ZRK::Kernel {

extern "C" {
// Register contracts: called from compiled code only.
void Call() asm("zrkModule_Call");
void CallMinProfile() asm("zrkModule_CallMinProfile");
void Call7() asm("zrkModule_Call7");
void allocastack() asm("zrkModule_allocastack");

// start: InitiateProfile of the kernel, then sets the module's profiling
// flag; stop clears it; _ProfileCountIsStarted reads it (0 or 1).
void ZRK_STDCALL start() asm("zrkModule_start");
void ZRK_STDCALL stop() asm("zrkModule_stop");
int ZRK_STDCALL _ProfileCountIsStarted() asm("zrkModule_ProfileCountIsStarted");
// 2 when the module's goal was compiled with profiling, else 0.
int ZRK_STDCALL _UnitGeneratedWithProfile() asm("zrkModule_UnitGeneratedWithProfile");
// 2 when a goal entry begins with a call (E8), or with a debugger
// breakpoint (CC) standing for it with the goal's push of EBP (55) at
// offset 5; else 0. A null entry (no goal) is 0.
int ZRK_STDCALL profileKindOfGoal(const uint8_t* entry) asm("zrkModule_profileKindOfGoal");
}

// Link names of the stubs, for the linker and loader of compiled modules.
std::span<const zrk::ExportEntry> moduleStubTable();

}  // namespace ZRK::Kernel

// The stubs every module links in (call profiler hooks, large-frame stack
// allocation) and the module's profiling flag; they are not exports of
// zrkKernel. While the flag is set, the profiler hooks report to the
// kernel's call profiler (RegisteredCall, RegisteredCallMinProfile,
// RegisteredEndCall) through the module's three words registeredCall,
// registeredCallMinProfile and registeredCall7, which the dynamic loader
// binds to those exports as it binds any import.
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
int _ProfileCountIsStarted() asm("zrkModule_ProfileCountIsStarted");
// 2 when the module's goal was compiled with profiling, else 0.
int _UnitGeneratedWithProfile() asm("zrkModule_UnitGeneratedWithProfile");
}

// 2 when a goal entry begins with a call (E8), or with a debugger
// breakpoint (CC) standing for it with the goal's push of EBP (55) at
// offset 5; else 0. A null entry (no goal) is 0.
int profileKindOfGoal(const uint8_t* entry);

// A profiler entry point of the kernel: (key), callee removes.
using ProfileReport = void(ZRK_STDCALL*)(uintptr_t key);

// The module's words through which its hooks report.
extern "C" {
extern const ProfileReport registeredCall asm("zrkModule_registeredCall") __attribute__((visibility("hidden")));
extern const ProfileReport registeredCallMinProfile asm("zrkModule_registeredCallMinProfile")
    __attribute__((visibility("hidden")));
extern const ProfileReport registeredCall7 asm("zrkModule_registeredCall7") __attribute__((visibility("hidden")));
}

// Link names of the stubs, for the linker and loader of compiled modules.
std::span<const zrk::ExportEntry> moduleStubTable();

}  // namespace ZRK::Kernel

// The kernel's root ranges: the memory of each module that may hold
// collected pointers, recorded by module start-up, and the minimized-roots
// mode in which the collector's static roots are exactly these ranges.
//
// A module keeps such data in its "zrk_gcroot" section (ZRK_GC_ROOT); the
// linker names its bounds, so a module records its own section. While
// minimized roots are on, the collector skips every module's writable
// segments and scans the recorded ranges instead (thread stacks and
// registers as always); while off it scans all writable module memory.
// Minimized roots start off: they are turned on once module start-up
// records every module's ranges.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"

#define ZRK_GC_ROOT __attribute__((section("zrk_gcroot"), used))

namespace ZRK::Kernel {

using RootModule = const void*;

// Records [start, end) under module; a range already recorded under the same
// module, start and end is not added again.
void recordRootRange(RootModule module, uintptr_t start, uintptr_t end, bool dynamic);
// Drops every range recorded under module.
void ZRK_STDCALL ZRK_deregistrate_module(RootModule module);
unsigned rootRangeCount();

// Routes the collector's roots through the recorded ranges and records the
// kernel's own; called once, when the collector starts.
void installRootRangeHooks();

bool ZRK_STDCALL IsMinimizedRoots();
void ZRK_STDCALL SetMinimizedRootsEnable();
void ZRK_STDCALL SetMinimizedRootsDisable();

}  // namespace ZRK::Kernel

// The bounds of the including module's own root section, named by the
// linker; each module sees its own.
extern "C" {
extern char __start_zrk_gcroot[] __attribute__((weak, visibility("hidden")));
extern char __stop_zrk_gcroot[] __attribute__((weak, visibility("hidden")));
}

// Records the calling module's own root section under module.
#define ZRK_RECORD_OWN_GC_ROOT(module, dynamic)                                                        \
  do {                                                                                                  \
    if (::__start_zrk_gcroot)                                                                           \
      ::ZRK::Kernel::recordRootRange(module, reinterpret_cast<uintptr_t>(::__start_zrk_gcroot),          \
                                     reinterpret_cast<uintptr_t>(::__stop_zrk_gcroot), dynamic);         \
  } while (0)

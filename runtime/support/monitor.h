// Monitors and entry guards of the language's monitor classes.
//
// A monitor is a mutex that its owning thread may enter again (and must
// leave as often); an entry guard is a manual-reset flag that compiled code
// keeps equal to the guard's condition. A guarded entry waits for the flag
// and the free monitor at once, so it never holds the monitor while waiting
// for its guard. Handles are never closed: they belong to the caller and
// live on the collected heap.
//
// Every monitor and guard shares one process-wide lock and condition: a
// wait for several of them at once is one predicate over their states.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/support/languageBoolean.h"

namespace ZRK::RunTime {

struct MonitorState;
struct EntryGuardState;
using MonitorHandle = MonitorState*;
using EntryGuardHandle = EntryGuardState*;

MonitorHandle ZRK_STDCALL createMonitor();
EntryGuardHandle ZRK_STDCALL createEntryGuard(uintptr_t initiallySignaled);
void ZRK_STDCALL setSignaled(EntryGuardHandle guard, uintptr_t signaled);
void ZRK_STDCALL enterMonitor(MonitorHandle monitor);
void ZRK_STDCALL enterGuardedMonitor(MonitorHandle monitor, EntryGuardHandle guard);
// Raises 331 naming "ReleaseMutex" when the calling thread does not own the
// monitor.
void ZRK_STDCALL leaveMonitor(MonitorHandle monitor);

}  // namespace ZRK::RunTime

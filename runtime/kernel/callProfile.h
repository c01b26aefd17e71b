// The call profiler's tables: calls counted per predicate and, for the full
// profile, the time of each predicate's outermost activation, reported in
// one transfer.
//
// A key is the code address just after the 5-byte call with which a
// profiled predicate's entry begins; the compiler stores the predicate's
// name before the entry (a zero unit, the UTF-16 name with its terminator,
// zero bytes up to the entry), so the name is found from the key alone.
// Both tables and their one lock live for the process; the nesting counter
// is per key, not per thread.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/callingConvention.h"

namespace ZRK::Kernel {

// Exports of the kernel; the callee removes the arguments. Every module's
// profiler stubs report to the three Registered routines (see
// runtime/support/x86/moduleStubs.h), and a module's start calls
// InitiateProfile.
void ZRK_STDCALL InitiateProfile();
void ZRK_STDCALL RegisteredCall(uintptr_t key);
void ZRK_STDCALL RegisteredEndCall(uintptr_t key);
void ZRK_STDCALL RegisteredCallMinProfile(uintptr_t key);
void ZRK_STDCALL Reset();
unsigned ZRK_STDCALL profileCount();

// Receives each key's name, count and time in performance-counter ticks
// (0 for the minimal profile): minimal profile first, by count (larger
// first) then name; then the full profile by time, count (larger first),
// then name.
using ProfileCallback = void(ZRK_STDCALL*)(const char16_t* name, unsigned count, const int64_t* time);
void ZRK_STDCALL Transfer7(ProfileCallback callback);

// The name stored before a key's entry; "-- unloaded --" when the key's
// memory, or memory the search for the name reaches, cannot be read.
std::u16string profiledName(uintptr_t key);

}  // namespace ZRK::Kernel

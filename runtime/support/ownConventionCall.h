// Calls into routines of the language's own calling convention from C++:
// the caller pushes its continuation and its frame pointer, then the
// argument words in order, and jumps to the routine, which returns onto the
// continuation.
//
// The host build runs no code of the language. There a routine of that
// convention is a C++ function (HostOwnConventionRoutine) that receives the
// argument words in the order they would be pushed; objects of the
// language that reach the run time in the host build (made by C++ tools
// and tests) carry such functions in their method tables.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZRK::RunTime {

using HostOwnConventionRoutine = void (*)(const uintptr_t* words, size_t count);

// Calls routine with count argument words and returns when it lands on
// the continuation. What the routine raises or fails travels on past the
// caller's C++ frames (x86 build) or as the C++ exception (host build).
void callOwnConvention(const void* routine, const uintptr_t* words, size_t count)
#if defined(ZRK_X86)
    asm("zrkRun_callOwnConvention")
#endif
    ;

}  // namespace ZRK::RunTime

// Test fixtures for code of the language's own convention, and code
// fixtures of the x86 build: routines that
// hand their argument words (in the order the caller pushed them) to a C++
// recorder, for objects made by the tests; in the x86 build, the
// collection of every solution of a nondeterministic routine and thunk
// placeholders in a code section.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace ZRK::RunTime::testing {

using OwnConventionRecorder = std::function<void(const uintptr_t* words, size_t count)>;

// A routine of the convention taking count words (2 or 3): an assembly
// adapter in the x86 build, a C++ function in the host build. Each call
// goes to the recorder installed last.
const void* ownConventionRoutine(size_t count);
void setOwnConventionRecorder(OwnConventionRecorder recorder);

}  // namespace ZRK::RunTime::testing

#if defined(ZRK_X86)
extern "C" {
// Calls routine(list, &element) in the own convention under a backtrack
// point and fails back into it after each solution; out[0] counts the
// solutions, out[1..] are the elements.
void collectSolutions(const void* routine, uintptr_t list, uintptr_t* out);
// Sixteen bytes each in the code section: the placeholders of a thunk with
// the reference at [esp+4] and of one with the reference in ECX.
extern uint8_t stackThunkPlaceholder[16];
extern uint8_t ecxThunkPlaceholder[16];
// backtrackPoint.S: 0 when body returned, 1 when it failed back into the
// backtrack point pushed before calling it, whose fact cursor cell is cell.
int runUnderFactCursor(uintptr_t* cell, void (*body)(void*), void* argument);
// Calls routine (standard platform convention) with count argument words
// and onSolution(context) after each of its solutions, failing back into
// it while onSolution answers non-zero; 1 when onSolution stopped, 0 when
// the solutions ran out.
int forEachSolution(void (*routine)(), const uintptr_t* arguments, size_t count, int (*onSolution)(void*),
                    void* context);
}
// The same without a fact cursor.
inline int runUnderBacktrackPoint(void (*body)(void*), void* argument) {
  return runUnderFactCursor(nullptr, body, argument);
}
#endif

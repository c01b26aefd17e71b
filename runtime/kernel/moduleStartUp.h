// The kernel's side of module start-up and termination: the once-per-process
// initialisation, each module's kernel unit (its ".gcroot" section as a root
// range), running a goal with the floating-point unit reset, and the end of
// the process.
//
// The state (initialised flag, the last unit's dynamic flag) is
// process-wide and unlocked: it changes only while modules start, under the
// loader's lock or before the program's other threads exist.
#pragma once

#include "foundation/callingConvention.h"

namespace ZRK::Kernel {

// A module's goal: no arguments; its own result is not used.
using GoalRoutine = unsigned (*)();

// The handle under which the kernel records its own ranges.
const void* kernelModuleHandle();

// Stores dynamic (false for the first form) as the last unit's flag, runs
// the once-per-process initialisation and, unless module is the kernel's
// own handle, records the module's ".gcroot" section with that flag (null:
// the program's image). Answers 0, or the initialisation's error code (then
// nothing is recorded).
int ZRK_STDCALL KernelUnitInitialization(const void* module);
int ZRK_STDCALL KernelUnitInitialization2(const void* module, bool dynamic);
// Does nothing: a unit's ranges go with RunUnitTermination's deregistration.
void KernelUnitTermination(const void* module);
// The dynamic flag of the last kernel unit initialisation.
bool LastKernelUnitIsDynamic();
// The once-per-process initialisation alone: under
// RunTrappedProgramWithDiagnostics, resets the floating-point unit.
// Answers 0 (also when already done) or the error code.
int ExeInitialization();

// Resets the x87 unit: initialised, then the control word with the bits
// 0x1C09 cleared and 0x0376 set (invalid operation and overflow unmasked,
// the other exceptions masked, 64-bit mantissa, round to nearest), pending
// exceptions cleared.
void FPU_Initialization();
// Resets the floating-point unit and runs goal under
// RunTrappedProgramWithDiagnostics: answers the application exit code the
// goal set (0 when none), or the code of an error that escaped it after it
// has been reported.
unsigned ZRK_STDCALL RunGoal(GoalRoutine goal);
// Runs every pending finaliser (under RunTrappedProgramWithDiagnostics),
// then ends the process with code.
[[noreturn]] void ExeTermination(int code);
// The program's own module handle (its image base).
const void* GetHinstanceFromWinMain();

}  // namespace ZRK::Kernel

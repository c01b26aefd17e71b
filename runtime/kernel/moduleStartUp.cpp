#include "runtime/kernel/moduleStartUp.h"

#include <cstdint>
#include <cstdlib>

#include "platform/imageBase.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/fatalReport.h"
#include "runtime/kernel/moduleRoots.h"
#include "runtime/kernel/moduleStrings.h"

namespace ZRK::Kernel {

namespace {

struct KernelProcessState {
  bool initialised = false;
  bool lastUnitDynamic = false;
};
KernelProcessState process;

void initialiseProcess() { FPU_Initialization(); }

// The once-per-process initialisation, run by the first caller.
int initialiseOnce() {
  if (process.initialised) return 0;
  process.initialised = true;
  return static_cast<int>(RunTrappedProgramWithDiagnostics(initialiseProcess));
}

void finaliseAll() { FinalizeAll(); }

}  // namespace

const void* kernelModuleHandle() { return &kernelStrings; }

int KernelUnitInitialization(const void* module) { return KernelUnitInitialization2(module, false); }

int KernelUnitInitialization2(const void* module, bool dynamic) {
  process.lastUnitDynamic = dynamic;
  if (int result = initialiseOnce(); result != 0) return result;
  if (module != kernelModuleHandle()) ZRK_registrate_moduleGcRoot2(module, dynamic);
  return 0;
}

void KernelUnitTermination(const void*) {}

bool LastKernelUnitIsDynamic() { return process.lastUnitDynamic; }

int ExeInitialization() { return initialiseOnce(); }

void FPU_Initialization() {
  constexpr uint16_t keptBits = 0xE3F6, setBits = 0x0376;
  uint16_t word;
  asm volatile("fninit\n\tfnstcw %0" : "=m"(word));
  word = static_cast<uint16_t>((word & keptBits) | setBits);
  asm volatile("fnclex\n\tfldcw %0" : : "m"(word));
}

unsigned RunGoal(GoalRoutine goal) {
  FPU_Initialization();
  return RunTrappedProgramWithDiagnostics(reinterpret_cast<TrappedRoutine>(goal));
}

void ExeTermination(int code) {
  RunTrappedProgramWithDiagnostics(finaliseAll);
  std::exit(code);
}

const void* GetHinstanceFromWinMain() { return zrk::platform::programImageBase(); }

}  // namespace ZRK::Kernel

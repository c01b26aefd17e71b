#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/smallTermServices.h"

// The cell of getReal10_Zarnik (getReal10.S): the extended real at address
// as a double in a new atomic 8-byte block.
extern "C" __attribute__((visibility("hidden"))) double* zrkRun_real10Cell(const void* address) {
  auto* cell = static_cast<double*>(ZRK::Kernel::AllocAtomicHeap(sizeof(double)));
  *cell = ZRK::RunTime::getReal10_Zarnik(address);
  return cell;
}

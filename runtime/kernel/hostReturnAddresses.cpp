#include "platform/process.h"
#include "runtime/kernel/returnAddresses.h"

namespace ZRK::Kernel {

void collectReturnAddresses(std::span<uintptr_t> entries) {
  // Skipped: this routine and its caller.
  zrk::platform::captureStackBackTrace(2, entries);
}

}  // namespace ZRK::Kernel

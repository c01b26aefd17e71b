#include <algorithm>

#include "platform/returnAddresses.h"
#include "runtime/kernel/returnAddresses.h"

namespace ZRK::Kernel {

void collectReturnAddresses(std::span<uintptr_t> entries) {
  constexpr size_t mostEntries = 64;
  void* frames[mostEntries + 2];
  size_t wanted = std::min(entries.size(), mostEntries) + 2;
  size_t found = zrk::platform::captureReturnAddresses(frames, wanted);
  // Frames 0 and 1 are this routine and its caller.
  for (size_t i = 2; i < found; ++i) entries[i - 2] = reinterpret_cast<uintptr_t>(frames[i]);
}

}  // namespace ZRK::Kernel

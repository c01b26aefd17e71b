#include "platform/returnAddresses.h"

#include <execinfo.h>

#include <algorithm>

namespace zrk::platform {

__attribute__((noinline)) size_t captureReturnAddresses(void** frames, size_t count) {
  constexpr size_t mostFrames = 128;
  void* found[mostFrames + 1];
  int n = ::backtrace(found, static_cast<int>(std::min(count, mostFrames) + 1));
  // Frame 0 is this routine.
  size_t kept = n > 1 ? static_cast<size_t>(n - 1) : 0;
  std::copy(found + 1, found + 1 + kept, frames);
  return kept;
}

}  // namespace zrk::platform

#include "platform/returnAddresses.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

__attribute__((noinline)) size_t captureReturnAddresses(void** frames, size_t count) {
  // Frame 0 is this routine: skipped.
  return RtlCaptureStackBackTrace(1, static_cast<DWORD>(count), frames, nullptr);
}

}  // namespace zrk::platform

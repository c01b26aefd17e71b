#include "platform/threadStack.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

ThreadStack currentThreadStack() {
  ULONG_PTR low = 0, high = 0;
  GetCurrentThreadStackLimits(&low, &high);
  return {static_cast<uintptr_t>(high), static_cast<uintptr_t>(low)};
}

}  // namespace zrk::platform

#include "platform/applicationAddressRange.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

ApplicationAddressRange applicationAddressRange() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  return {reinterpret_cast<uintptr_t>(info.lpMinimumApplicationAddress),
          reinterpret_cast<uintptr_t>(info.lpMaximumApplicationAddress)};
}

}  // namespace zrk::platform

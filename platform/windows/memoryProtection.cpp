#include "platform/memoryProtection.h"

#include <cerrno>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

std::optional<int> makeWritable(void* address, size_t size) {
  DWORD previous = 0;
  if (!VirtualProtect(address, size, PAGE_EXECUTE_READWRITE, &previous)) {
    errno = EACCES;
    return std::nullopt;
  }
  return static_cast<int>(previous);
}

bool restoreProtection(void* address, size_t size, int protection) {
  DWORD previous = 0;
  if (VirtualProtect(address, size, static_cast<DWORD>(protection), &previous)) return true;
  errno = EACCES;
  return false;
}

}  // namespace zrk::platform

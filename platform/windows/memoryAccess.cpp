#include "platform/memoryAccess.h"

#include <cstdint>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

// Asks the system about each region the range crosses: committed, and
// neither inaccessible nor a guard page.
bool isReadable(const void* address, size_t size) {
  if (size == 0) return true;
  if (!address) return false;
  auto at = reinterpret_cast<uintptr_t>(address);
  uintptr_t last = at + (size - 1);
  if (last < at) return false;
  for (;;) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) == 0) return false;
    if (info.State != MEM_COMMIT || (info.Protect & (PAGE_NOACCESS | PAGE_GUARD)) || info.Protect == 0) return false;
    uintptr_t end = reinterpret_cast<uintptr_t>(info.BaseAddress) + info.RegionSize;
    if (last < end) return true;
    at = end;
  }
}

int pageProtection(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(address, &info, sizeof info) == 0 || info.State != MEM_COMMIT) return readWriteExecuteProtection();
  return static_cast<int>(info.Protect);
}

int readWriteExecuteProtection() { return PAGE_EXECUTE_READWRITE; }

bool protectPages(void* address, size_t size, int protection) {
  DWORD previous = 0;
  return VirtualProtect(address, size, static_cast<DWORD>(protection), &previous) != 0;
}

}  // namespace zrk::platform

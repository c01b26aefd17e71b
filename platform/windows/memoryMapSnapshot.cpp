#include "platform/memoryMap.h"

// The system header first: the others build on it.
#include "platform/windows/windowsApi.h"
#include <psapi.h>

#include "foundation/path.h"
#include "foundation/ustring.h"

namespace zrk::platform {
namespace {

bool readableProtection(DWORD protect) {
  return protect & (PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE |
                    PAGE_EXECUTE_WRITECOPY);
}
bool writableProtection(DWORD protect) {
  return protect & (PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}
bool executableProtection(DWORD protect) {
  return protect & (PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY);
}

// The file an image or a mapped view comes from, as a host path.
std::string mappedFile(const void* address) {
  wchar_t name[MAX_PATH * 2];
  HMODULE module = nullptr;
  DWORD length = 0;
  if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         static_cast<LPCWSTR>(address), &module))
    length = GetModuleFileNameW(module, name, MAX_PATH * 2);
  if (length == 0) return {};
  return path::hostPath(windows::fromWide(name, length));
}

}  // namespace

// One walk over the address space's regions (VirtualQuery), committed
// regions only; a guard page counts as unreadable.
MemoryMap MemoryMap::current() {
  std::vector<MemoryMapping> mappings;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  auto at = reinterpret_cast<uintptr_t>(system.lpMinimumApplicationAddress);
  auto highest = reinterpret_cast<uintptr_t>(system.lpMaximumApplicationAddress);
  while (at < highest) {
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(reinterpret_cast<const void*>(at), &info, sizeof info) == 0) break;
    uintptr_t start = reinterpret_cast<uintptr_t>(info.BaseAddress);
    uintptr_t end = start + info.RegionSize;
    if (info.State == MEM_COMMIT) {
      bool usable = !(info.Protect & (PAGE_NOACCESS | PAGE_GUARD));
      std::string file = info.Type == MEM_IMAGE || info.Type == MEM_MAPPED ? mappedFile(info.BaseAddress) : "";
      mappings.push_back({start, end, usable && readableProtection(info.Protect),
                          usable && writableProtection(info.Protect), usable && executableProtection(info.Protect),
                          std::move(file)});
    }
    if (end <= at) break;
    at = end;
  }
  return MemoryMap(std::move(mappings));
}

}  // namespace zrk::platform

#include "platform/imageBase.h"

#include "platform/mappedImages.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {

// The system keeps the base of the reservation that holds every address;
// plain read-write data (heap, stack, a module's data) is not code of a
// module, as on Linux.
std::optional<const void*> allocationBaseOf(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  if (VirtualQuery(address, &info, sizeof info) == 0 || info.State != MEM_COMMIT) return std::nullopt;
  if (info.Protect == PAGE_READWRITE || info.Protect == PAGE_WRITECOPY || (info.Protect & PAGE_NOACCESS))
    return std::nullopt;
  if (auto base = recordedImageHolding(reinterpret_cast<uintptr_t>(address)))
    return reinterpret_cast<const void*>(*base);
  if (info.Type != MEM_IMAGE || !info.AllocationBase) return std::nullopt;
  return info.AllocationBase;
}

const void* programImageBase() {
  if (const void* recorded = recordedProgramImageBase()) return recorded;
  return GetModuleHandleW(nullptr);
}

}  // namespace zrk::platform

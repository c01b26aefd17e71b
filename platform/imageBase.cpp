#include "platform/imageBase.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdint>

#include "platform/mappedImages.h"
#include "platform/memoryMap.h"

namespace zrk::platform {
namespace {

// The executable is the first object the dynamic linker lists; its image
// starts at its lowest loaded segment.
int findExecutable(dl_phdr_info* info, size_t, void* result) {
  uintptr_t lowest = UINTPTR_MAX;
  for (int i = 0; i < info->dlpi_phnum; ++i)
    if (info->dlpi_phdr[i].p_type == PT_LOAD && info->dlpi_phdr[i].p_vaddr < lowest)
      lowest = info->dlpi_phdr[i].p_vaddr;
  if (lowest != UINTPTR_MAX) *static_cast<uintptr_t*>(result) = info->dlpi_addr + (lowest & ~uintptr_t(0xFFF));
  return 1;
}

}  // namespace

std::optional<const void*> allocationBaseOf(const void* address) {
  auto at = reinterpret_cast<uintptr_t>(address);
  MemoryMap map = MemoryMap::current();
  const MemoryMapping* mapping = map.find(at);
  if (!mapping || (mapping->readable && mapping->writable && !mapping->executable)) return std::nullopt;
  if (auto base = recordedImageHolding(at)) return reinterpret_cast<const void*>(*base);
  Dl_info info{};
  if (::dladdr(address, &info) != 0 && info.dli_fbase) return info.dli_fbase;
  return std::nullopt;
}

const void* programImageBase() {
  if (const void* recorded = recordedProgramImageBase()) return recorded;
  uintptr_t base = 0;
  ::dl_iterate_phdr(findExecutable, &base);
  return reinterpret_cast<const void*>(base);
}

}  // namespace zrk::platform

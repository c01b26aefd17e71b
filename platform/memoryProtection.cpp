#include "platform/memoryProtection.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "platform/memoryMap.h"

namespace zrk::platform {
namespace {

struct PageRange {
  void* start;
  size_t size;
};

PageRange pagesOf(void* address, size_t size) {
  uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t start = reinterpret_cast<uintptr_t>(address) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(address) + size + page - 1) & ~(page - 1);
  return {reinterpret_cast<void*>(start), end - start};
}

// The protection of the mapping that holds address, as mprotect flags.
int currentProtection(const void* address) {
  const MemoryMapping* mapping = MemoryMap::current().find(reinterpret_cast<uintptr_t>(address));
  if (!mapping) return PROT_READ | PROT_WRITE | PROT_EXEC;
  return (mapping->readable ? PROT_READ : 0) | (mapping->writable ? PROT_WRITE : 0) |
         (mapping->executable ? PROT_EXEC : 0);
}

}  // namespace

std::optional<int> makeWritable(void* address, size_t size) {
  int previous = currentProtection(address);
  if (!restoreProtection(address, size, PROT_READ | PROT_WRITE | PROT_EXEC)) return std::nullopt;
  return previous;
}

bool restoreProtection(void* address, size_t size, int protection) {
  PageRange pages = pagesOf(address, size);
  return mprotect(pages.start, pages.size, protection) == 0;
}

}  // namespace zrk::platform

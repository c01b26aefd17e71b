#include "platform/memoryMap.h"

#include <algorithm>

namespace zrk::platform {

MemoryMap::MemoryMap(std::vector<MemoryMapping> mappings) : mappings_(std::move(mappings)) {
  std::sort(mappings_.begin(), mappings_.end(),
            [](const MemoryMapping& a, const MemoryMapping& b) { return a.start < b.start; });
}

const MemoryMapping* MemoryMap::find(uintptr_t address) const {
  auto after = std::upper_bound(mappings_.begin(), mappings_.end(), address,
                                [](uintptr_t a, const MemoryMapping& m) { return a < m.start; });
  if (after == mappings_.begin()) return nullptr;
  const MemoryMapping& m = *(after - 1);
  return address < m.end ? &m : nullptr;
}

uintptr_t MemoryMap::readableEnd(uintptr_t address, uintptr_t limit) const {
  if (limit <= address) return address;
  uintptr_t end = address;
  while (end < limit) {
    const MemoryMapping* m = find(end);
    if (!m || !m->readable) break;
    end = m->end;
  }
  return end < limit ? end : limit;
}

bool MemoryMap::isCode(uintptr_t address) const {
  const MemoryMapping* m = find(address);
  return m && m->executable;
}

bool MemoryMap::isReadable(uintptr_t address, size_t size) const {
  return covered(address, size, &MemoryMapping::readable);
}

bool MemoryMap::isWritable(uintptr_t address, size_t size) const {
  return covered(address, size, &MemoryMapping::writable);
}

bool MemoryMap::covered(uintptr_t address, size_t size, bool MemoryMapping::*access) const {
  if (size == 0) return true;
  uintptr_t last = address + (size - 1);
  if (last < address) return false;
  for (uintptr_t at = address;;) {
    const MemoryMapping* m = find(at);
    if (!m || !(m->*access)) return false;
    if (last < m->end) return true;
    at = m->end;
  }
}

}  // namespace zrk::platform

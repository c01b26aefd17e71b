#include "platform/memoryMap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zrk::platform {

// Each line of /proc/self/maps: "start-end perms offset dev inode [name]",
// addresses in hexadecimal, perms as "rwxp".
MemoryMap MemoryMap::current() {
  std::vector<MemoryMapping> mappings;
  if (FILE* maps = std::fopen("/proc/self/maps", "re")) {
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps)) {
      char* cursor = line;
      uintptr_t start = std::strtoull(cursor, &cursor, 16);
      if (*cursor != '-') continue;
      uintptr_t end = std::strtoull(cursor + 1, &cursor, 16);
      if (*cursor != ' ' || cursor[1] == 0 || cursor[2] == 0 || cursor[3] == 0 || end <= start) continue;
      mappings.push_back({start, end, cursor[1] == 'r', cursor[2] == 'w', cursor[3] == 'x'});
    }
    std::fclose(maps);
  }
  return MemoryMap(std::move(mappings));
}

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

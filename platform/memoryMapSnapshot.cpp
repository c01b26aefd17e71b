#include "platform/memoryMap.h"

#include <cstdio>
#include <cstring>

namespace zrk::platform {

// Each line of /proc/self/maps: "start-end perms offset dev inode [name]",
// addresses in hexadecimal, perms as "rwxp". A name is a file's path when
// the inode is not 0 and it starts with '/' (others are "[stack]" and the
// like).
MemoryMap MemoryMap::current() {
  std::vector<MemoryMapping> mappings;
  if (FILE* maps = std::fopen("/proc/self/maps", "re")) {
    char line[4096 + 128];
    while (std::fgets(line, sizeof line, maps)) {
      unsigned long long start = 0, end = 0, inode = 0;
      char access[8] = {};
      int nameAt = 0;
      if (std::sscanf(line, "%llx-%llx %7s %*s %*s %llu %n", &start, &end, access, &inode, &nameAt) < 4) continue;
      if (end <= start || std::strlen(access) < 3) continue;
      std::string name = line + nameAt;
      while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
      if (inode == 0 || name.empty() || name.front() != '/') name.clear();
      mappings.push_back({static_cast<uintptr_t>(start), static_cast<uintptr_t>(end), access[0] == 'r',
                          access[1] == 'w', access[2] == 'x', std::move(name)});
    }
    std::fclose(maps);
  }
  return MemoryMap(std::move(mappings));
}

}  // namespace zrk::platform

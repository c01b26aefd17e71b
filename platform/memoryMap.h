// The process's mapped memory and its protection, in place of asking the
// system about one page at a time (VirtualQuery): a snapshot of the
// mappings, taken once and asked many times (a search of the stack asks
// thousands of questions).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zrk::platform {

struct MemoryMapping {
  uintptr_t start;  // first byte
  uintptr_t end;    // one past the last byte
  bool readable;
  bool writable;
  bool executable;
  std::string file{};  // the mapped file's path; empty for memory of no file
};

class MemoryMap {
 public:
  // The mappings as they are now; empty when the system does not tell.
  static MemoryMap current();
  explicit MemoryMap(std::vector<MemoryMapping> mappings);

  // The mapping that holds address, or null.
  const MemoryMapping* find(uintptr_t address) const;
  // The mappings in address order.
  const std::vector<MemoryMapping>& mappings() const { return mappings_; }
  // Where the readable memory that starts at address ends, at most at limit
  // (address itself when it cannot be read).
  uintptr_t readableEnd(uintptr_t address, uintptr_t limit) const;
  // True when address lies in executable memory.
  bool isCode(uintptr_t address) const;
  // True when size bytes from address lie in readable / writable memory
  // (one mapping or several that follow on).
  bool isReadable(uintptr_t address, size_t size) const;
  bool isWritable(uintptr_t address, size_t size) const;

 private:
  bool covered(uintptr_t address, size_t size, bool MemoryMapping::*access) const;

  std::vector<MemoryMapping> mappings_;  // ascending, not overlapping
};

}  // namespace zrk::platform

#include "platform/memoryAccess.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/memoryMap.h"

namespace zrk::platform {

// The system copies from the address into a pipe and answers EFAULT, instead
// of a fault, when it cannot read it. The write is a raw system call: the
// address sanitizer checks the buffer of a write() it intercepts and would
// report the very addresses this probe exists to reject.
bool isReadable(const void* address, size_t size) {
  if (size == 0) return true;
  if (!address) return false;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  constexpr size_t chunk = 4096;
  char sink[chunk];
  bool readable = true;
  const char* p = static_cast<const char*>(address);
  for (size_t done = 0; readable && done < size;) {
    size_t n = std::min(chunk, size - done);
    auto written = static_cast<ssize_t>(::syscall(SYS_write, ends[1], p + done, n));
    if (written <= 0) {
      readable = false;
      break;
    }
    done += static_cast<size_t>(written);
    while (::read(ends[0], sink, sizeof sink) > 0) {
    }
  }
  ::close(ends[0]);
  ::close(ends[1]);
  return readable;
}

int pageProtection(const void* address) {
  MemoryMap map = MemoryMap::current();
  const MemoryMapping* mapping = map.find(reinterpret_cast<uintptr_t>(address));
  if (!mapping) return readWriteExecuteProtection();
  return (mapping->readable ? PROT_READ : 0) | (mapping->writable ? PROT_WRITE : 0) |
         (mapping->executable ? PROT_EXEC : 0);
}

int readWriteExecuteProtection() { return PROT_READ | PROT_WRITE | PROT_EXEC; }

bool protectPages(void* address, size_t size, int protection) {
  uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  uintptr_t start = reinterpret_cast<uintptr_t>(address) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(address) + size + page - 1) & ~(page - 1);
  return ::mprotect(reinterpret_cast<void*>(start), end - start, protection) == 0;
}

}  // namespace zrk::platform

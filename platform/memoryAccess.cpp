#include "platform/memoryAccess.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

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

}  // namespace zrk::platform

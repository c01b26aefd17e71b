// The Linux form of the open of a whole file (wholeFileChunks.h reads it).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/wholeFileChunks.h"

namespace zrk::platform {

int withRegularFile(const std::string& hostPath, const std::function<int(uint64_t size, const ChunkReader&)>& read) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer; it means
  // nothing to the regular file that is then read.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  int error;
  struct stat info {};
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (S_ISDIR(info.st_mode))
    error = EISDIR;
  else if (!S_ISREG(info.st_mode))
    error = notRegularFile;
  else
    error = read(static_cast<uint64_t>(info.st_size), [fd](char* into, size_t count, int& readError) -> int64_t {
      for (;;) {
        ssize_t got = ::read(fd, into, count);
        if (got >= 0) return got;
        if (errno != EINTR) {
          readError = errno;
          return -1;
        }
      }
    });
  ::close(fd);
  return error;
}

}  // namespace zrk::platform

#include "platform/wholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/wholeFileChunks.h"

namespace zrk::platform {
namespace {

// The bytes of the open file fd, when it is a regular file of at most limit.
WholeFile readOpenFile(int fd, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    result.error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    result.error = notRegularFile;
  } else {
    result.error = readChunks(result.bytes, static_cast<uint64_t>(info.st_size), limit, stop,
                              [fd](char* into, size_t count, int& error) -> int64_t {
                                for (;;) {
                                  ssize_t got = ::read(fd, into, count);
                                  if (got >= 0) return got;
                                  if (errno != EINTR) {
                                    error = errno;
                                    return -1;
                                  }
                                }
                              });
  }
  return result;
}

}  // namespace

WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop) {
  // Without O_NONBLOCK the open of a FIFO would wait for a writer; it means
  // nothing to the regular file that is then read.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    WholeFile failed;
    failed.error = errno;
    return failed;
  }
  WholeFile result = readOpenFile(fd, limit, stop);
  ::close(fd);
  return result;
}

}  // namespace zrk::platform

#include "platform/wholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>

namespace zrk::platform {
namespace {

constexpr size_t chunkSize = size_t{1} << 20;

// The bytes of the open regular file fd, at most limit.
WholeFile readOpenFile(int fd, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    result.error = errno;
    return result;
  }
  if (S_ISDIR(info.st_mode)) {
    result.error = EISDIR;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = notRegularFile;
    return result;
  }
  // A file larger than the address space cannot be held either.
  limit = std::min<uint64_t>(limit, SIZE_MAX / 2 - chunkSize);
  if (static_cast<uint64_t>(info.st_size) > limit) {
    result.error = EFBIG;
    return result;
  }
  std::string& bytes = result.bytes;
  // The file may change while it is read: the size only sizes the buffer,
  // the end of the data ends the read.
  bytes.reserve(static_cast<size_t>(info.st_size) + chunkSize);
  for (;;) {
    if (stop && stop()) {
      result.error = EINTR;
      break;
    }
    size_t length = bytes.size();
    bytes.resize(length + chunkSize);
    ssize_t got = ::read(fd, bytes.data() + length, chunkSize);
    bytes.resize(length + static_cast<size_t>(std::max<ssize_t>(got, 0)));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      result.error = errno;
      break;
    }
    if (got == 0) break;
    if (bytes.size() > limit) {
      result.error = EFBIG;
      break;
    }
  }
  if (result.error != 0) bytes = {};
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

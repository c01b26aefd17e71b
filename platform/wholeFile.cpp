#include "platform/wholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/wholeFileChunks.h"

namespace zrk::platform {
namespace {

// Reads count bytes at most of fd into into: the bytes read, or -1 with
// the read's code in error.
int64_t readSome(int fd, char* into, size_t count, int& error) {
  for (;;) {
    ssize_t got = ::read(fd, into, count);
    if (got >= 0) return got;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

// Opens the file hostPath names and, when it is a regular file, answers
// read(fd, size), else the code that refuses it.
int withRegularFile(const std::string& hostPath, const std::function<int(int fd, uint64_t size)>& read) {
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
    error = read(fd, static_cast<uint64_t>(info.st_size));
  ::close(fd);
  return error;
}

}  // namespace

WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  result.error = withRegularFile(hostPath, [&](int fd, uint64_t size) {
    return readChunks(result.bytes, size, limit, stop,
                      [fd](char* into, size_t count, int& error) { return readSome(fd, into, count, error); });
  });
  return result;
}

int readWholeFileInto(const std::string& hostPath, uint64_t limit, const std::function<char*(size_t size)>& into) {
  return withRegularFile(hostPath, [&](int fd, uint64_t size) {
    return readExactly(size, limit, into,
                       [fd](char* buffer, size_t count, int& error) { return readSome(fd, buffer, count, error); });
  });
}

}  // namespace zrk::platform

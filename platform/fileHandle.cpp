#include "platform/fileHandle.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/path.h"

namespace zrk::platform {

FileHandle createFileForWriting(std::u16string_view name, int& error) {
  int file = ::open(path::hostPath(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) error = errno;
  return file < 0 ? invalidFileHandle : file;
}

bool writeFile(FileHandle file, const void* bytes, size_t size, int& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    ssize_t written = ::write(static_cast<int>(file), next, size);
    if (written <= 0) {
      error = written < 0 ? errno : ENOSPC;
      return false;
    }
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

bool closeFile(FileHandle file, int& error) {
  if (::close(static_cast<int>(file)) == 0) return true;
  error = errno;
  return false;
}

}  // namespace zrk::platform

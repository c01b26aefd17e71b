#include "platform/fileHandle.h"

#include <algorithm>
#include <cerrno>

#include "foundation/path.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

HANDLE systemHandle(FileHandle file) { return reinterpret_cast<HANDLE>(file); }

}  // namespace

FileHandle createFileForWriting(std::u16string_view name, int& error) {
  std::u16string systemName = windows::widePath(path::hostPath(name));
  HANDLE file = CreateFileW(windows::wide(systemName), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = windows::lastErrorAsErrno();
    return invalidFileHandle;
  }
  return reinterpret_cast<FileHandle>(file);
}

bool writeFile(FileHandle file, const void* bytes, size_t size, int& error) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(systemHandle(file), next, chunk, &written, nullptr)) {
      error = windows::lastErrorAsErrno();
      return false;
    }
    if (written == 0) {
      error = ENOSPC;
      return false;
    }
    next += written;
    size -= written;
  }
  return true;
}

bool closeFile(FileHandle file, int& error) {
  if (CloseHandle(systemHandle(file))) return true;
  error = windows::lastErrorAsErrno();
  return false;
}

}  // namespace zrk::platform

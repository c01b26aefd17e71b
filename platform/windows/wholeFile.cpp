#include "platform/wholeFile.h"

#include <algorithm>

#include "platform/wholeFileChunks.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

// Reads count bytes at most of file into into: the bytes read, or -1 with
// the read's code in error.
int64_t readSome(HANDLE file, char* into, size_t count, int& error) {
  DWORD got = 0;
  if (ReadFile(file, into, static_cast<DWORD>(std::min<size_t>(count, 1u << 30)), &got, nullptr)) return got;
  error = windows::lastErrorAsErrno();
  return -1;
}

// Opens the file hostPath names and, when it is a regular file, answers
// read(file, size), else the code that refuses it.
int withRegularFile(const std::string& hostPath, const std::function<int(HANDLE file, uint64_t size)>& read) {
  // Backup semantics let a directory open, so that it is told apart.
  HANDLE file = CreateFileW(windows::wide(windows::widePath(hostPath)), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return windows::lastErrorAsErrno();
  int error;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK)
    error = notRegularFile;
  else if (!GetFileInformationByHandle(file, &info))
    error = windows::lastErrorAsErrno();
  else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    error = EISDIR;
  else
    error = read(file, (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow);
  CloseHandle(file);
  return error;
}

}  // namespace

WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  result.error = withRegularFile(hostPath, [&](HANDLE file, uint64_t size) {
    return readChunks(result.bytes, size, limit, stop,
                      [file](char* into, size_t count, int& error) { return readSome(file, into, count, error); });
  });
  return result;
}

int readWholeFileInto(const std::string& hostPath, uint64_t limit, const std::function<char*(size_t size)>& into) {
  return withRegularFile(hostPath, [&](HANDLE file, uint64_t size) {
    return readExactly(size, limit, into,
                       [file](char* buffer, size_t count, int& error) { return readSome(file, buffer, count, error); });
  });
}

}  // namespace zrk::platform

// The Windows form of the open of a whole file (wholeFileChunks.h reads it).
#include <algorithm>

#include "platform/wholeFileChunks.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {

int withRegularFile(const std::string& hostPath, const std::function<int(uint64_t size, const ChunkReader&)>& read) {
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
    error = read((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                 [file](char* into, size_t count, int& readError) -> int64_t {
                   DWORD got = 0;
                   if (ReadFile(file, into, static_cast<DWORD>(std::min<size_t>(count, 1u << 30)), &got, nullptr))
                     return got;
                   readError = windows::lastErrorAsErrno();
                   return -1;
                 });
  CloseHandle(file);
  return error;
}

}  // namespace zrk::platform

#include "platform/wholeFile.h"

#include <algorithm>

#include "platform/wholeFileChunks.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

// The bytes of the open file, when it is a regular file of at most limit.
WholeFile readOpenFile(HANDLE file, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result.error = notRegularFile;
  } else if (!GetFileInformationByHandle(file, &info)) {
    result.error = windows::lastErrorAsErrno();
  } else if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    result.error = EISDIR;
  } else {
    uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    result.error = readChunks(result.bytes, size, limit, stop, [file](char* into, size_t count, int& error) -> int64_t {
      DWORD got = 0;
      if (ReadFile(file, into, static_cast<DWORD>(std::min<size_t>(count, 1u << 30)), &got, nullptr)) return got;
      error = windows::lastErrorAsErrno();
      return -1;
    });
  }
  return result;
}

}  // namespace

WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop) {
  // Backup semantics let a directory open, so that it is told apart.
  HANDLE file = CreateFileW(windows::wide(windows::widePath(hostPath)), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    WholeFile failed;
    failed.error = windows::lastErrorAsErrno();
    return failed;
  }
  WholeFile result = readOpenFile(file, limit, stop);
  CloseHandle(file);
  return result;
}

}  // namespace zrk::platform

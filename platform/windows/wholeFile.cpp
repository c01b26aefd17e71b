#include "platform/wholeFile.h"

#include <algorithm>
#include <cstddef>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

constexpr DWORD chunkSize = DWORD{1} << 20;

// The bytes of the open file, at most limit.
WholeFile readOpenFile(HANDLE file, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) {
    result.error = GetFileType(file) == FILE_TYPE_DISK ? windows::lastErrorAsErrno() : notRegularFile;
    return result;
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    result.error = EISDIR;
    return result;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    result.error = notRegularFile;
    return result;
  }
  limit = std::min<uint64_t>(limit, SIZE_MAX / 2 - chunkSize);
  uint64_t size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  if (size > limit) {
    result.error = EFBIG;
    return result;
  }
  std::string& bytes = result.bytes;
  // The file may change while it is read: the size only sizes the buffer,
  // the end of the data ends the read.
  bytes.reserve(static_cast<size_t>(size) + chunkSize);
  for (;;) {
    if (stop && stop()) {
      result.error = EINTR;
      break;
    }
    size_t length = bytes.size();
    bytes.resize(length + chunkSize);
    DWORD got = 0;
    BOOL read = ReadFile(file, bytes.data() + length, chunkSize, &got, nullptr);
    bytes.resize(length + got);
    if (!read) {
      result.error = windows::lastErrorAsErrno();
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

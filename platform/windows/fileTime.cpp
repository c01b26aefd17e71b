#include "platform/fileTime.h"

#include "foundation/path.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

FileTime fromSystem(const FILETIME& time) { return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

FILETIME toSystem(FileTime time) {
  return FILETIME{static_cast<DWORD>(time & 0xFFFFFFFFu), static_cast<DWORD>(time >> 32)};
}

std::u16string systemName(std::u16string_view name) { return windows::widePath(path::hostPath(name)); }

}  // namespace

FileTime currentFileTime() {
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return fromSystem(now);
}

std::optional<FileAttributes> getFileAttributes(std::u16string_view name) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(windows::wide(systemName(name)), GetFileExInfoStandard, &data)) return std::nullopt;
  FileAttributes out;
  out.attributes = data.dwFileAttributes;
  out.creationTime = fromSystem(data.ftCreationTime);
  out.lastAccessTime = fromSystem(data.ftLastAccessTime);
  out.lastWriteTime = fromSystem(data.ftLastWriteTime);
  out.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
  return out;
}

bool setFileTimes(std::u16string_view name, FileTime lastAccessTime, FileTime lastWriteTime) {
  HANDLE file = CreateFileW(windows::wide(systemName(name)), FILE_WRITE_ATTRIBUTES,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  FILETIME access = toSystem(lastAccessTime), write = toSystem(lastWriteTime);
  bool set = SetFileTime(file, nullptr, &access, &write) != 0;
  CloseHandle(file);
  return set;
}

}  // namespace zrk::platform

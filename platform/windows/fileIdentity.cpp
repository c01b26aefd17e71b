#include "platform/fileIdentity.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

// The volume's serial number and the file's index on it name one file,
// whatever the spelling of its name.
std::optional<FileIdentity> fileIdentity(const std::string& hostPath) {
  HANDLE file = CreateFileW(windows::wide(windows::widePath(hostPath)), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!known) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool fileExists(const std::string& hostPath) {
  return GetFileAttributesW(windows::wide(windows::widePath(hostPath))) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace zrk::platform

#include "platform/fileIdentity.h"

#include <sys/stat.h>

namespace zrk::platform {

std::optional<FileIdentity> fileIdentity(const std::string& hostPath) {
  struct stat info {};
  if (::stat(hostPath.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

bool fileExists(const std::string& hostPath) {
  struct stat info {};
  return ::stat(hostPath.c_str(), &info) == 0;
}

}  // namespace zrk::platform

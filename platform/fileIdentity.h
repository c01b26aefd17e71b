// Whether two names denote one file .
//
// The linker's "same input" rule compares names without case on Windows; on
// Linux the file system decides: two names are one input when they reach the
// same file (device and inode), whatever their spelling.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace zrk::platform {

// Linux: device and inode; Windows: volume serial number and file index.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  auto operator<=>(const FileIdentity&) const = default;
};

// The identity of an existing file by its host path; nullopt when it does not
// exist or cannot be examined.
std::optional<FileIdentity> fileIdentity(const std::string& hostPath);

// True when an existing regular file or directory entry has this host path.
bool fileExists(const std::string& hostPath);

}  // namespace zrk::platform

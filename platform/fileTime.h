// File attributes and times as Windows hands them out: times are FILETIME
// values, 100-nanosecond intervals since 1601-01-01 UTC.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

namespace zrk::platform {

using FileTime = uint64_t;

// Seconds from 1601-01-01 to 1970-01-01.
inline constexpr uint64_t unixEpochInFileTimeSeconds = 11644473600ULL;

FileTime fileTimeFromUnix(const timespec& time);
timespec unixFromFileTime(FileTime time);
FileTime currentFileTime();

namespace fileAttribute {
inline constexpr uint32_t readOnly = 0x01;
inline constexpr uint32_t hidden = 0x02;
inline constexpr uint32_t directory = 0x10;
inline constexpr uint32_t archive = 0x20;
inline constexpr uint32_t normal = 0x80;
}  // namespace fileAttribute

struct FileAttributes {
  uint32_t attributes = 0;
  // The birth time where the file system records it (statx); elsewhere the
  // earlier of the last status change and the last write.
  FileTime creationTime = 0;
  FileTime lastAccessTime = 0;
  FileTime lastWriteTime = 0;
  uint64_t size = 0;
};

// name is a text file name (backslash form). Fails when the file is absent
// or cannot be examined.
std::optional<FileAttributes> getFileAttributes(std::u16string_view name);

// Sets the access and write times (Linux keeps no settable creation time).
// Fails when the file cannot be changed.
bool setFileTimes(std::u16string_view name, FileTime lastAccessTime, FileTime lastWriteTime);

}  // namespace zrk::platform

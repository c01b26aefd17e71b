#include "platform/fileTime.h"

namespace zrk::platform {

FileTime fileTimeFromUnix(const timespec& time) {
  int64_t seconds = static_cast<int64_t>(time.tv_sec) + static_cast<int64_t>(unixEpochInFileTimeSeconds);
  if (seconds < 0) return 0;
  return static_cast<uint64_t>(seconds) * 10'000'000ULL + static_cast<uint64_t>(time.tv_nsec) / 100;
}

timespec unixFromFileTime(FileTime time) {
  timespec out{};
  int64_t seconds = static_cast<int64_t>(time / 10'000'000ULL) - static_cast<int64_t>(unixEpochInFileTimeSeconds);
  out.tv_sec = static_cast<time_t>(seconds);
  out.tv_nsec = static_cast<long>((time % 10'000'000ULL) * 100);
  return out;
}

}  // namespace zrk::platform

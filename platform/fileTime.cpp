#include "platform/fileTime.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "foundation/path.h"

namespace zrk::platform {

FileTime currentFileTime() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return fileTimeFromUnix(now);
}

namespace {
timespec fromStatx(const statx_timestamp& t) {
  timespec out{};
  out.tv_sec = static_cast<time_t>(t.tv_sec);
  out.tv_nsec = t.tv_nsec;
  return out;
}
}  // namespace

std::optional<FileAttributes> getFileAttributes(std::u16string_view name) {
  struct statx sx {};
  std::string host = path::hostPath(name);
  if (statx(AT_FDCWD, host.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return std::nullopt;
  FileAttributes out;
  out.size = sx.stx_size;
  out.lastAccessTime = fileTimeFromUnix(fromStatx(sx.stx_atime));
  out.lastWriteTime = fileTimeFromUnix(fromStatx(sx.stx_mtime));
  if (sx.stx_mask & STATX_BTIME) {
    out.creationTime = fileTimeFromUnix(fromStatx(sx.stx_btime));
  } else {
    out.creationTime = std::min(fileTimeFromUnix(fromStatx(sx.stx_ctime)), out.lastWriteTime);
  }
  if (S_ISDIR(sx.stx_mode)) out.attributes |= fileAttribute::directory;
  if (!(sx.stx_mode & S_IWUSR)) out.attributes |= fileAttribute::readOnly;
  std::u16string_view file = path::fileName(name);
  if (!file.empty() && file[0] == u'.' && file != u"." && file != u"..") out.attributes |= fileAttribute::hidden;
  if (out.attributes == 0) out.attributes = fileAttribute::archive;
  return out;
}

bool setFileTimes(std::u16string_view name, FileTime lastAccessTime, FileTime lastWriteTime) {
  timespec times[2] = {unixFromFileTime(lastAccessTime), unixFromFileTime(lastWriteTime)};
  return utimensat(AT_FDCWD, path::hostPath(name).c_str(), times, 0) == 0;
}

}  // namespace zrk::platform

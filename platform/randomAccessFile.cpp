#include "platform/randomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zrk::platform {
namespace {

int descriptorOf(intptr_t handle) { return static_cast<int>(handle); }

struct flock region(short type, uint64_t offset, uint64_t length) {
  struct flock r {};
  r.l_type = type;
  r.l_whence = SEEK_SET;
  r.l_start = static_cast<off_t>(offset);
  r.l_len = static_cast<off_t>(length);
  return r;
}

short lockType(RandomAccessFile::LockKind kind) {
  return kind == RandomAccessFile::LockKind::exclusive ? F_WRLCK : F_RDLCK;
}

}  // namespace

std::optional<RandomAccessFile> RandomAccessFile::open(const std::string& hostPath, Mode mode, int& error) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::createAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::openAlways: flags |= O_RDWR | O_CREAT; break;
    case Mode::openExisting:
    case Mode::openExistingWriteIfAllowed: flags |= O_RDWR; break;
    case Mode::openExistingReadOnly: flags |= O_RDONLY; break;
  }
  int descriptor = ::open(hostPath.c_str(), flags, 0666);
  if (descriptor < 0 && mode == Mode::openExistingWriteIfAllowed && (errno == EACCES || errno == EROFS)) {
    flags = (flags & ~O_RDWR) | O_RDONLY;
    descriptor = ::open(hostPath.c_str(), flags, 0666);
  }
  if (descriptor < 0) {
    error = errno;
    return std::nullopt;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    error = EISDIR;
    return std::nullopt;
  }
  error = 0;
  return RandomAccessFile(descriptor, (flags & O_RDWR) != 0);
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), writable_(other.writable_) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(descriptorOf(handle_));
    handle_ = std::exchange(other.handle_, -1);
    writable_ = other.writable_;
  }
  return *this;
}

RandomAccessFile::~RandomAccessFile() {
  if (handle_ >= 0) ::close(descriptorOf(handle_));
}

RandomAccessFile::Transfer RandomAccessFile::readAt(uint64_t offset, void* buffer, size_t n) const {
  Transfer done;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done.bytes < n) {
    ssize_t got = ::pread(descriptorOf(handle_), out + done.bytes, n - done.bytes, static_cast<off_t>(offset + done.bytes));
    if (got < 0) {
      if (errno == EINTR) continue;
      done.error = errno;
      break;
    }
    if (got == 0) break;
    done.bytes += static_cast<size_t>(got);
  }
  return done;
}

RandomAccessFile::Transfer RandomAccessFile::writeAt(uint64_t offset, const void* data, size_t n) {
  beforeChange(Change::write, offset);
  Transfer done;
  const auto* in = static_cast<const unsigned char*>(data);
  while (done.bytes < n) {
    ssize_t put = ::pwrite(descriptorOf(handle_), in + done.bytes, n - done.bytes, static_cast<off_t>(offset + done.bytes));
    if (put < 0) {
      if (errno == EINTR) continue;
      done.error = errno;
      break;
    }
    if (put == 0) {
      done.error = ENOSPC;
      break;
    }
    done.bytes += static_cast<size_t>(put);
  }
  return done;
}

int RandomAccessFile::flushToDisk() {
  beforeChange(Change::flush, 0);
  return ::fdatasync(descriptorOf(handle_)) == 0 ? 0 : errno;
}

int RandomAccessFile::setSize(uint64_t size) {
  beforeChange(Change::setSize, size);
  return ::ftruncate(descriptorOf(handle_), static_cast<off_t>(size)) == 0 ? 0 : errno;
}

RandomAccessFile::LockResult RandomAccessFile::tryLock(uint64_t offset, uint64_t length, LockKind kind, int& error) {
  struct flock r = region(lockType(kind), offset, length);
  for (;;) {
    if (::fcntl(descriptorOf(handle_), F_OFD_SETLK, &r) == 0) {
      error = 0;
      return LockResult::taken;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) {
      error = 0;
      return LockResult::heldElsewhere;
    }
    error = errno;
    return LockResult::failed;
  }
}

void RandomAccessFile::unlock(uint64_t offset, uint64_t length) {
  struct flock r = region(F_UNLCK, offset, length);
  ::fcntl(descriptorOf(handle_), F_OFD_SETLK, &r);
}

std::optional<bool> RandomAccessFile::heldElsewhere(uint64_t offset, uint64_t length, LockKind kind,
                                                    int& error) const {
  struct flock r = region(lockType(kind), offset, length);
  if (::fcntl(descriptorOf(handle_), F_OFD_GETLK, &r) != 0) {
    error = errno;
    return std::nullopt;
  }
  error = 0;
  return r.l_type != F_UNLCK;
}

std::optional<uint64_t> RandomAccessFile::size(int& error) const {
  struct stat info {};
  if (::fstat(descriptorOf(handle_), &info) != 0) {
    error = errno;
    return std::nullopt;
  }
  error = 0;
  return static_cast<uint64_t>(info.st_size);
}

}  // namespace zrk::platform

#include "platform/randomAccessFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zrk::platform {
namespace {

int descriptorOf(intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

std::optional<RandomAccessFile> RandomAccessFile::open(const std::string& hostPath, Mode mode, int& error) {
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::createAlways: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case Mode::openExisting: flags |= O_RDWR; break;
    case Mode::openExistingReadOnly: flags |= O_RDONLY; break;
  }
  int descriptor = ::open(hostPath.c_str(), flags, 0666);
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
  return RandomAccessFile(descriptor);
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    if (handle_ >= 0) ::close(descriptorOf(handle_));
    handle_ = std::exchange(other.handle_, -1);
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

int RandomAccessFile::flushToDisk() { return ::fdatasync(descriptorOf(handle_)) == 0 ? 0 : errno; }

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

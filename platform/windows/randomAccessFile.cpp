#include "platform/randomAccessFile.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

constexpr intptr_t closed = -1;

HANDLE systemHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// One call moves at most this much (the system counts bytes in a DWORD).
constexpr size_t largestCall = size_t{1} << 30;

OVERLAPPED at(uint64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(offset >> 32);
  return position;
}

}  // namespace

std::optional<RandomAccessFile> RandomAccessFile::open(const std::string& hostPath, Mode mode, int& error) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case Mode::createAlways: disposition = CREATE_ALWAYS; break;
    case Mode::openExisting: break;
    case Mode::openExistingReadOnly: access = GENERIC_READ; break;
  }
  std::u16string name = windows::widePath(hostPath);
  HANDLE file = CreateFileW(windows::wide(name), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = windows::lastErrorAsErrno();
    // The system refuses a folder as a file with "access denied".
    DWORD attributes = GetFileAttributesW(windows::wide(name));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) error = EISDIR;
    return std::nullopt;
  }
  error = 0;
  return RandomAccessFile(reinterpret_cast<intptr_t>(file));
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept : handle_(std::exchange(other.handle_, closed)) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != closed) CloseHandle(systemHandle(handle_));
    handle_ = std::exchange(other.handle_, closed);
  }
  return *this;
}

RandomAccessFile::~RandomAccessFile() {
  if (handle_ != closed) CloseHandle(systemHandle(handle_));
}

RandomAccessFile::Transfer RandomAccessFile::readAt(uint64_t offset, void* buffer, size_t n) const {
  Transfer done;
  auto* out = static_cast<unsigned char*>(buffer);
  while (done.bytes < n) {
    OVERLAPPED position = at(offset + done.bytes);
    DWORD got = 0;
    DWORD wanted = static_cast<DWORD>(std::min(n - done.bytes, largestCall));
    if (!ReadFile(systemHandle(handle_), out + done.bytes, wanted, &got, &position)) {
      if (GetLastError() != ERROR_HANDLE_EOF) done.error = windows::lastErrorAsErrno();
      break;
    }
    if (got == 0) break;
    done.bytes += got;
  }
  return done;
}

RandomAccessFile::Transfer RandomAccessFile::writeAt(uint64_t offset, const void* data, size_t n) {
  Transfer done;
  const auto* in = static_cast<const unsigned char*>(data);
  while (done.bytes < n) {
    OVERLAPPED position = at(offset + done.bytes);
    DWORD put = 0;
    DWORD wanted = static_cast<DWORD>(std::min(n - done.bytes, largestCall));
    if (!WriteFile(systemHandle(handle_), in + done.bytes, wanted, &put, &position)) {
      // A handle opened for reading refuses writes as "access denied": the
      // handle's fault, as the other systems report it, not the file's.
      done.error = GetLastError() == ERROR_ACCESS_DENIED ? EBADF : windows::lastErrorAsErrno();
      break;
    }
    if (put == 0) {
      done.error = ENOSPC;
      break;
    }
    done.bytes += put;
  }
  return done;
}

int RandomAccessFile::flushToDisk() {
  return FlushFileBuffers(systemHandle(handle_)) ? 0 : windows::lastErrorAsErrno();
}

std::optional<uint64_t> RandomAccessFile::size(int& error) const {
  LARGE_INTEGER bytes{};
  if (!GetFileSizeEx(systemHandle(handle_), &bytes)) {
    error = windows::lastErrorAsErrno();
    return std::nullopt;
  }
  error = 0;
  return static_cast<uint64_t>(bytes.QuadPart);
}

}  // namespace zrk::platform

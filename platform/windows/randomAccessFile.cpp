#include "platform/randomAccessFile.h"

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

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

DWORD low(uint64_t value) { return static_cast<DWORD>(value & 0xFFFFFFFFu); }
DWORD high(uint64_t value) { return static_cast<DWORD>(value >> 32); }

// Takes the range at once or fails; GetLastError says why.
bool lockRange(HANDLE file, uint64_t offset, uint64_t length, RandomAccessFile::LockKind kind) {
  OVERLAPPED position = at(offset);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
  if (kind == RandomAccessFile::LockKind::exclusive) flags |= LOCKFILE_EXCLUSIVE_LOCK;
  return LockFileEx(file, flags, 0, low(length), high(length), &position);
}

bool unlockRange(HANDLE file, uint64_t offset, uint64_t length) {
  OVERLAPPED position = at(offset);
  return UnlockFileEx(file, 0, low(length), high(length), &position);
}

// The refusals that mean another open holds the range.
bool lockedElsewhere(DWORD code) { return code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING; }

// The byte locks each open holds, by handle. The system can neither be asked
// about an open's own locks nor unlock other than a range exactly as it was
// locked; this table answers both, as the system's own lock table would.
struct HeldLock {
  uint64_t offset;
  uint64_t length;
  RandomAccessFile::LockKind kind;
};
struct HeldLocks {
  std::mutex mutex;
  std::unordered_map<intptr_t, std::vector<HeldLock>> byHandle;
};
HeldLocks& heldLocks() {
  static HeldLocks held;
  return held;
}

bool overlaps(const HeldLock& lock, uint64_t offset, uint64_t length) {
  return lock.offset < offset + length && offset < lock.offset + lock.length;
}

void forgetLocks(intptr_t handle) {
  std::lock_guard guard(heldLocks().mutex);
  heldLocks().byHandle.erase(handle);
}

}  // namespace

std::optional<RandomAccessFile> RandomAccessFile::open(const std::string& hostPath, Mode mode, int& error) {
  DWORD access = GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = OPEN_EXISTING;
  switch (mode) {
    case Mode::createAlways: disposition = CREATE_ALWAYS; break;
    case Mode::openAlways: disposition = OPEN_ALWAYS; break;
    case Mode::openExisting:
    case Mode::openExistingWriteIfAllowed: break;
    case Mode::openExistingReadOnly: access = GENERIC_READ; break;
  }
  std::u16string name = windows::widePath(hostPath);
  auto openWith = [&](DWORD wanted) {
    return CreateFileW(windows::wide(name), wanted, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = openWith(access);
  DWORD attributes = GetFileAttributesW(windows::wide(name));
  // The system refuses a folder as a file with "access denied".
  bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (file == INVALID_HANDLE_VALUE && !folder && mode == Mode::openExistingWriteIfAllowed &&
      (GetLastError() == ERROR_ACCESS_DENIED || GetLastError() == ERROR_WRITE_PROTECT)) {
    access = GENERIC_READ;
    file = openWith(access);
  }
  if (file == INVALID_HANDLE_VALUE) {
    error = folder ? EISDIR : windows::lastErrorAsErrno();
    return std::nullopt;
  }
  error = 0;
  return RandomAccessFile(reinterpret_cast<intptr_t>(file), (access & GENERIC_WRITE) != 0);
}

RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : handle_(std::exchange(other.handle_, closed)), writable_(other.writable_) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    if (handle_ != closed) {
      forgetLocks(handle_);
      CloseHandle(systemHandle(handle_));
    }
    handle_ = std::exchange(other.handle_, closed);
    writable_ = other.writable_;
  }
  return *this;
}

RandomAccessFile::~RandomAccessFile() {
  if (handle_ != closed) {
    forgetLocks(handle_);
    CloseHandle(systemHandle(handle_));
  }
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
  beforeChange(Change::write, offset);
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
  beforeChange(Change::flush, 0);
  return FlushFileBuffers(systemHandle(handle_)) ? 0 : windows::lastErrorAsErrno();
}

int RandomAccessFile::setSize(uint64_t size) {
  beforeChange(Change::setSize, size);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  // Reads and writes name their offsets: the file pointer serves this alone.
  if (!SetFilePointerEx(systemHandle(handle_), end, nullptr, FILE_BEGIN) || !SetEndOfFile(systemHandle(handle_))) {
    return windows::lastErrorAsErrno();
  }
  return 0;
}

RandomAccessFile::LockResult RandomAccessFile::tryLock(uint64_t offset, uint64_t length, LockKind kind, int& error) {
  // The system would lock a read-only handle exclusively; Linux refuses it.
  if (kind == LockKind::exclusive && !writable_) {
    error = EBADF;
    return LockResult::failed;
  }
  std::lock_guard guard(heldLocks().mutex);
  std::vector<HeldLock>& own = heldLocks().byHandle[handle_];
  error = 0;
  // The range held already, as asked: the system would refuse it as a
  // conflict with itself; Linux holds it once.
  for (const HeldLock& lock : own) {
    if (lock.offset == offset && lock.length == length && lock.kind == kind) return LockResult::taken;
  }
  if (lockRange(systemHandle(handle_), offset, length, kind)) {
    own.push_back({offset, length, kind});
    return LockResult::taken;
  }
  if (lockedElsewhere(GetLastError())) return LockResult::heldElsewhere;
  error = windows::lastErrorAsErrno();
  return LockResult::failed;
}

void RandomAccessFile::unlock(uint64_t offset, uint64_t length) {
  std::lock_guard guard(heldLocks().mutex);
  std::vector<HeldLock>& own = heldLocks().byHandle[handle_];
  // A lock that only overlaps the range goes whole: the system cannot cut it.
  std::erase_if(own, [&](const HeldLock& lock) {
    if (!overlaps(lock, offset, length)) return false;
    unlockRange(systemHandle(handle_), lock.offset, lock.length);
    return true;
  });
}

std::optional<bool> RandomAccessFile::heldElsewhere(uint64_t offset, uint64_t length, LockKind kind,
                                                    int& error) const {
  // No call asks: a lock taken and given back at once answers. This open's
  // own locks on the range would conflict with it, so they are given back
  // for the probe and taken again after it (waiting for a probe of another
  // open to end).
  HANDLE file = systemHandle(handle_);
  std::lock_guard guard(heldLocks().mutex);
  std::vector<HeldLock>& own = heldLocks().byHandle[handle_];
  std::vector<HeldLock> lent;
  for (const HeldLock& lock : own) {
    if (overlaps(lock, offset, length)) {
      unlockRange(file, lock.offset, lock.length);
      lent.push_back(lock);
    }
  }
  std::optional<bool> held;
  error = 0;
  if (lockRange(file, offset, length, kind)) {
    unlockRange(file, offset, length);
    held = false;
  } else if (lockedElsewhere(GetLastError())) {
    held = true;
  } else {
    error = windows::lastErrorAsErrno();
  }
  for (const HeldLock& lock : lent) {
    OVERLAPPED position = at(lock.offset);
    DWORD flags = lock.kind == LockKind::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0;
    LockFileEx(file, flags, 0, low(lock.length), high(lock.length), &position);
  }
  return held;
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

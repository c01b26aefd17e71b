// A file read and written at byte offsets: the file services a stored
// database needs (CreateFile creating always or opening an existing file,
// ReadFile and WriteFile at a position, FlushFileBuffers, the file's size,
// SetEndOfFile, LockFile and UnlockFile).
//
// Failures are answered, never raised: each call gives the system's error
// code of a failing call (an errno code on every system), and reads and writes say how many bytes
// they moved, so that the caller tells a short transfer from a failure.
//
// Byte-range locks are open-file-description locks: they belong to this
// open of the file, not to the process, so two opens conflict also inside
// one process, closing another descriptor of the file releases nothing,
// and the system releases them when the file is closed or its process
// dies. A shared lock conflicts only with exclusive ones; an exclusive lock
// needs a file opened for writing. The range may lie beyond the end of the
// file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zrk::platform {

class RandomAccessFile {
 public:
  enum class Mode {
    createAlways,          // read and write; an existing file is emptied
    openAlways,            // read and write; created when absent, else kept as it is
    openExisting,          // read and write
    openExistingReadOnly,  // read only
    // Read and write, or read only when the file may not be written (its
    // permissions, a read-only file system).
    openExistingWriteIfAllowed,
  };

  enum class LockKind { shared, exclusive };
  enum class LockResult {
    taken,
    heldElsewhere,  // another open of the file holds a conflicting lock
    failed,         // the system refused; the error code says why
  };

  // The calls that change a file, as a test's hook sees them.
  enum class Change { write, setSize, flush };
  // Called before every write, size change and flush of every file of the
  // process, with the call and its offset (the new size for setSize, 0 for
  // a flush). For tests that stop a process at a chosen call; empty by
  // default.
  using ChangeHook = std::function<void(Change change, uint64_t offset)>;
  static void setChangeHook(ChangeHook hook);

  // What a read or a write did: bytes moved, and the error code (0 = none)
  // of the call that stopped it early.
  struct Transfer {
    size_t bytes = 0;
    int error = 0;
  };

  // Fails (error set to the system's code) when the file cannot be opened.
  static std::optional<RandomAccessFile> open(const std::string& hostPath, Mode mode, int& error);

  RandomAccessFile(RandomAccessFile&& other) noexcept;
  RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;
  ~RandomAccessFile();

  // Reads n bytes at offset; fewer only at the end of the file or on a
  // failure.
  Transfer readAt(uint64_t offset, void* buffer, size_t n) const;
  // Writes n bytes at offset, extending the file as needed; fewer only on a
  // failure (a full disk).
  Transfer writeAt(uint64_t offset, const void* data, size_t n);
  // Forces what was written to the disk; 0 or the error code.
  int flushToDisk();
  // Fails (error set) when the system cannot tell.
  std::optional<uint64_t> size(int& error) const;
  // Cuts or extends the file to size bytes; 0 or the error code.
  int setSize(uint64_t size);
  // Whether the file was opened for writing.
  bool writable() const { return writable_; }

  // Takes the lock on length bytes at offset at once, or answers why not
  // (error set when it failed).
  LockResult tryLock(uint64_t offset, uint64_t length, LockKind kind, int& error);
  // Drops this open's locks on the range.
  void unlock(uint64_t offset, uint64_t length);
  // Whether another open of the file holds a lock on the range that
  // conflicts with one of kind; fails (error set) when the system cannot
  // tell.
  std::optional<bool> heldElsewhere(uint64_t offset, uint64_t length, LockKind kind, int& error) const;

 private:
  // A descriptor on Linux, a HANDLE on Windows; -1 once moved from.
  RandomAccessFile(intptr_t handle, bool writable) : handle_(handle), writable_(writable) {}
  // Calls the test's hook, if one is set (setChangeHook).
  static void beforeChange(Change change, uint64_t offset);
  intptr_t handle_;
  bool writable_;
};

}  // namespace zrk::platform

// A file read and written at byte offsets: the file services a stored
// database needs (CreateFile creating always or opening an existing file,
// ReadFile and WriteFile at a position, FlushFileBuffers, the file's size).
//
// Failures are answered, never raised: each call gives the system's error
// code of a failing call (an errno code on every system), and reads and writes say how many bytes
// they moved, so that the caller tells a short transfer from a failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zrk::platform {

class RandomAccessFile {
 public:
  enum class Mode {
    createAlways,          // read and write; an existing file is emptied
    openExisting,          // read and write
    openExistingReadOnly,  // read only
  };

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

 private:
  // A descriptor on Linux, a HANDLE on Windows; -1 once moved from.
  explicit RandomAccessFile(intptr_t handle) : handle_(handle) {}
  intptr_t handle_;
};

}  // namespace zrk::platform

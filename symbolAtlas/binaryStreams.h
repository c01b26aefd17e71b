// The byte streams under the record layer and the all-scopes info file: a
// binary output stream with position and seek, over memory or a file, and a
// binary input stream with position, seek and an end test, over memory or a
// file.
//
// Values are written and read as their little-endian images: integers of 1,
// 2, 4 and 8 bytes, a string as its UTF-16 code units followed by a 16-bit
// zero. Positions count bytes from the start of the stream. A read that
// needs more bytes than are left raises the run time's 319 "Unexpected end
// of stream" and consumes nothing; a seek beyond the end is allowed (the
// stream is then at its end). File errors raise zrk::Exception with the
// file's name under "Filename".
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zrk {

class binaryOutputStream {
 public:
  virtual ~binaryOutputStream() = default;

  virtual void writeBytes(const void* data, size_t count) = 0;
  virtual uint64_t position() const = 0;
  virtual void seek(uint64_t position) = 0;

  void writeByte(uint8_t value) { writeBytes(&value, 1); }
  void writeWord(uint16_t value);
  void writeUnsigned(uint32_t value);
  void writeInteger(int32_t value) { writeUnsigned(static_cast<uint32_t>(value)); }
  void writeInteger64(int64_t value);
  // The code units and a 16-bit zero.
  void writeString(std::u16string_view text);
};

// Grows as it is written; a write after a seek overwrites and extends.
class memoryOutputStream final : public binaryOutputStream {
 public:
  void writeBytes(const void* data, size_t count) override;
  uint64_t position() const override { return position_; }
  void seek(uint64_t position) override { position_ = position; }

  std::span<const uint8_t> bytes() const { return {buffer_.data(), size_}; }
  // The bytes written; the stream is empty afterwards.
  std::vector<uint8_t> takeBytes();

 private:
  // The first size_ bytes of buffer_ are written; the rest is room.
  std::vector<uint8_t> buffer_;
  size_t size_ = 0;
  uint64_t position_ = 0;
};

// A file created for writing, replacing any file of that name; the name is
// a text name, turned into a host path here.
class fileOutputStream final : public binaryOutputStream {
 public:
  explicit fileOutputStream(std::u16string_view name);
  ~fileOutputStream() override;
  fileOutputStream(const fileOutputStream&) = delete;
  fileOutputStream& operator=(const fileOutputStream&) = delete;

  void writeBytes(const void* data, size_t count) override;
  uint64_t position() const override { return position_; }
  void seek(uint64_t position) override;
  // Flushes and closes; raises when the data could not be written whole.
  void close();

 private:
  [[noreturn]] void raiseFailed(const char* operation) const;

  std::u16string name_;
  std::FILE* file_ = nullptr;
  uint64_t position_ = 0;
};

// Reads go through a window of bytes that the stream holds in memory (all
// of it for a memory stream, a buffer for a file), so that the values of a
// record are taken without a call each; only a read beyond the window asks
// the stream for more.
class binaryInputStream {
 public:
  virtual ~binaryInputStream() = default;

  // Reads count bytes, or raises 319 and reads nothing when fewer are left.
  void readBytes(void* data, size_t count) {
    if (static_cast<size_t>(end_ - next_) >= count) {
      if (count != 0) std::memcpy(data, next_, count);
      next_ += count;
    } else {
      readBeyondWindow(data, count);
    }
  }
  uint64_t position() const { return windowStart_ + static_cast<uint64_t>(next_ - window_); }
  virtual void seek(uint64_t position) = 0;
  bool atEnd() const { return position() >= size_; }

  uint8_t readByte() {
    uint8_t value;
    readBytes(&value, 1);
    return value;
  }
  uint16_t readWord() {
    uint8_t image[2];
    readBytes(image, sizeof image);
    return static_cast<uint16_t>(image[0] | image[1] << 8);
  }
  uint32_t readUnsigned() {
    uint8_t image[4];
    readBytes(image, sizeof image);
    return image[0] | image[1] << 8 | image[2] << 16 | static_cast<uint32_t>(image[3]) << 24;
  }
  int32_t readInteger() { return static_cast<int32_t>(readUnsigned()); }
  int64_t readInteger64() {
    uint64_t low = readUnsigned();
    uint64_t high = readUnsigned();
    return static_cast<int64_t>(high << 32 | low);
  }
  // Code units up to and including a 16-bit zero, which is not returned;
  // raises 319 when the data ends before the zero.
  std::u16string readString();

 protected:
  // The bytes [begin, end) of the window stand at position start.
  void setWindow(const uint8_t* begin, const uint8_t* end, uint64_t start) {
    window_ = next_ = begin;
    end_ = end;
    windowStart_ = start;
  }
  // Reads count bytes when the window holds fewer; raises 319 and reads
  // nothing when the stream holds fewer.
  virtual void readBeyondWindow(void* data, size_t count) = 0;

  uint64_t size_ = 0;

 private:
  const uint8_t* window_ = nullptr;
  const uint8_t* next_ = nullptr;
  const uint8_t* end_ = nullptr;
  uint64_t windowStart_ = 0;
};

// Reads bytes that the caller keeps alive.
class memoryInputStream final : public binaryInputStream {
 public:
  explicit memoryInputStream(std::span<const uint8_t> bytes);

  void seek(uint64_t position) override;

 private:
  void readBeyondWindow(void* data, size_t count) override;

  std::span<const uint8_t> bytes_;
};

// A file opened for reading; the name is a text name, turned into a host
// path here. Its window is a buffer of the file's bytes.
class fileInputStream final : public binaryInputStream {
 public:
  explicit fileInputStream(std::u16string_view name);
  ~fileInputStream() override;
  fileInputStream(const fileInputStream&) = delete;
  fileInputStream& operator=(const fileInputStream&) = delete;

  void seek(uint64_t position) override;

 private:
  [[noreturn]] void raiseFailed(const char* operation) const;
  void readBeyondWindow(void* data, size_t count) override;
  // Loads the buffer with the file's bytes from position on.
  void fill(uint64_t position);

  std::u16string name_;
  std::FILE* file_ = nullptr;
  // The file's bytes from bufferStart_ on, bufferSize_ of them.
  std::unique_ptr<uint8_t[]> buffer_;
  size_t bufferSize_ = 0;
  uint64_t bufferStart_ = 0;
};

}  // namespace zrk

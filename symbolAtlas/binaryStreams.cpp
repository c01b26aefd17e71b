#include "symbolAtlas/binaryStreams.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

#include "foundation/exception.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "symbolAtlas/runTimeErrors.h"

namespace zrk {
namespace {

// Reads of a file go through a buffer of this many bytes at least.
constexpr size_t fileBufferSize = 64 * 1024;

[[noreturn]] void raiseFileError(const char* operation, std::u16string_view name, int error) {
  throw Exception(u"zrk::binaryFile::" + fromUtf8Lossy(operation), fromUtf8Lossy(std::strerror(error)))
      .with(extraName::fileName, name);
}

// Positions beyond what a seek of the C library can reach.
bool seekable(uint64_t position) { return position <= static_cast<uint64_t>(LONG_MAX); }

}  // namespace

void binaryOutputStream::writeWord(uint16_t value) {
  uint8_t image[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
  writeBytes(image, sizeof image);
}

void binaryOutputStream::writeUnsigned(uint32_t value) {
  uint8_t image[4];
  for (int i = 0; i < 4; ++i) image[i] = static_cast<uint8_t>(value >> (8 * i));
  writeBytes(image, sizeof image);
}

void binaryOutputStream::writeInteger64(int64_t value) {
  uint8_t image[8];
  for (int i = 0; i < 8; ++i) image[i] = static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i));
  writeBytes(image, sizeof image);
}

void binaryOutputStream::writeString(std::u16string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    writeBytes(text.data(), 2 * text.size());
  } else {
    for (char16_t unit : text) writeWord(unit);
  }
  writeWord(0);
}

void memoryOutputStream::writeBytes(const void* data, size_t count) {
  uint64_t end = position_ + count;
  // Room is added zeroed, so a gap left by a seek beyond the end reads as
  // zeros.
  if (end > buffer_.size()) buffer_.resize(static_cast<size_t>(std::max<uint64_t>({end, 2 * buffer_.size(), 4096})));
  uint8_t* to = buffer_.data() + position_;
  // The values of a record are a few bytes each: copies of a known size
  // need no call.
  switch (count) {
    case 1:
      *to = *static_cast<const uint8_t*>(data);
      break;
    case 2:
      std::memcpy(to, data, 2);
      break;
    case 4:
      std::memcpy(to, data, 4);
      break;
    default:
      if (count != 0) std::memcpy(to, data, count);
  }
  position_ = end;
  size_ = std::max<size_t>(size_, end);
}

std::vector<uint8_t> memoryOutputStream::takeBytes() {
  buffer_.resize(size_);
  position_ = size_ = 0;
  return std::exchange(buffer_, {});
}

fileOutputStream::fileOutputStream(std::u16string_view name) : name_(name) {
  file_ = std::fopen(path::hostPath(name).c_str(), "wb");
  if (!file_) raiseFailed("createFailed");
}

fileOutputStream::~fileOutputStream() {
  if (file_) std::fclose(file_);
}

void fileOutputStream::raiseFailed(const char* operation) const { raiseFileError(operation, name_, errno); }

void fileOutputStream::writeBytes(const void* data, size_t count) {
  if (!file_) raiseFileError("writeFailed", name_, EBADF);
  if (count != 0 && std::fwrite(data, 1, count, file_) != count) raiseFailed("writeFailed");
  position_ += count;
}

void fileOutputStream::seek(uint64_t position) {
  if (!file_) raiseFileError("seekFailed", name_, EBADF);
  if (!seekable(position)) raiseFileError("seekFailed", name_, EINVAL);
  if (std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) raiseFailed("seekFailed");
  position_ = position;
}

void fileOutputStream::close() {
  if (!file_) return;
  std::FILE* file = std::exchange(file_, nullptr);
  bool failed = std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed) raiseFailed("writeFailed");
}

std::u16string binaryInputStream::readString() {
  std::u16string text;
  if constexpr (std::endian::native == std::endian::little) {
    for (const uint8_t* at = next_; end_ - at >= 2; at += 2) {
      if (at[0] == 0 && at[1] == 0) {
        text.resize(static_cast<size_t>(at - next_) / 2);
        std::memcpy(text.data(), next_, 2 * text.size());
        next_ = at + 2;
        return text;
      }
    }
  }
  // The zero lies beyond the window.
  for (char16_t unit; (unit = readWord()) != 0;) text.push_back(unit);
  return text;
}

memoryInputStream::memoryInputStream(std::span<const uint8_t> bytes) : bytes_(bytes) {
  size_ = bytes.size();
  setWindow(bytes.data(), bytes.data() + bytes.size(), 0);
}

void memoryInputStream::seek(uint64_t position) {
  if (position <= bytes_.size())
    setWindow(bytes_.data() + position, bytes_.data() + bytes_.size(), position);
  else
    setWindow(bytes_.data() + bytes_.size(), bytes_.data() + bytes_.size(), position);
}

void memoryInputStream::readBeyondWindow(void*, size_t) { runTimeErrors::raiseEndOfStream(); }

// The first buffer is read at once: a file that fits it (a scope file, most
// browse files) costs one read and no seek.
fileInputStream::fileInputStream(std::u16string_view name) : name_(name) {
  file_ = std::fopen(path::hostPath(name).c_str(), "rb");
  if (!file_) raiseFailed("openFailed");
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_ = std::make_unique_for_overwrite<uint8_t[]>(fileBufferSize);
  size_t got = std::fread(buffer_.get(), 1, fileBufferSize, file_);
  int error = errno;
  bool failed = std::ferror(file_) != 0;
  long size = static_cast<long>(got);
  if (!failed && got == fileBufferSize && (std::fseek(file_, 0, SEEK_END) != 0 || (size = std::ftell(file_)) < 0)) {
    failed = true;
    error = errno;
  }
  if (failed) {
    std::fclose(file_);
    raiseFileError("openFailed", name_, error);
  }
  size_ = static_cast<uint64_t>(size);
  bufferSize_ = got;
  setWindow(buffer_.get(), buffer_.get() + bufferSize_, 0);
}

fileInputStream::~fileInputStream() { std::fclose(file_); }

void fileInputStream::raiseFailed(const char* operation) const { raiseFileError(operation, name_, errno); }

void fileInputStream::seek(uint64_t position) {
  if (position >= bufferStart_ && position <= bufferStart_ + bufferSize_)
    setWindow(buffer_.get() + (position - bufferStart_), buffer_.get() + bufferSize_, position);
  else
    setWindow(buffer_.get(), buffer_.get(), position);
}

void fileInputStream::fill(uint64_t position) {
  size_t wanted = static_cast<size_t>(std::min<uint64_t>(fileBufferSize, size_ > position ? size_ - position : 0));
  size_t got = 0;
  if (wanted != 0) {
    if (!seekable(position) || std::fseek(file_, static_cast<long>(position), SEEK_SET) != 0) raiseFailed("seekFailed");
    got = std::fread(buffer_.get(), 1, wanted, file_);
    if (got != wanted && std::ferror(file_)) raiseFailed("readFailed");
  }
  bufferSize_ = got;
  bufferStart_ = position;
  setWindow(buffer_.get(), buffer_.get() + bufferSize_, position);
}

void fileInputStream::readBeyondWindow(void* data, size_t count) {
  uint64_t at = position();
  if (at > size_ || size_ - at < count) runTimeErrors::raiseEndOfStream();
  auto* out = static_cast<uint8_t*>(data);
  while (count != 0) {
    fill(at);
    // The file became shorter than it was when it was opened.
    if (bufferSize_ == 0) runTimeErrors::raiseEndOfStream();
    size_t n = std::min(count, bufferSize_);
    readBytes(out, n);
    out += n;
    count -= n;
    at += n;
  }
}

}  // namespace zrk

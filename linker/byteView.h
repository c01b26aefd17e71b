// Bounds-checked little-endian reads from a byte range, and a growing
// little-endian byte buffer for the writers. Readers of outside input test
// `has` before every read and report a format error themselves.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace zrk::link {

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t size() const { return bytes_.size(); }
  // True when length bytes at offset lie inside the range (no overflow).
  bool has(uint64_t offset, uint64_t length) const { return offset <= bytes_.size() && length <= bytes_.size() - offset; }

  uint8_t u8(size_t offset) const { return bytes_[offset]; }
  uint16_t u16(size_t offset) const { return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8); }
  uint32_t u32(size_t offset) const { return u16(offset) | static_cast<uint32_t>(u16(offset + 2)) << 16; }
  uint64_t u64(size_t offset) const { return u32(offset) | static_cast<uint64_t>(u32(offset + 4)) << 32; }
  uint32_t bigEndian32(size_t offset) const {
    return static_cast<uint32_t>(bytes_[offset]) << 24 | bytes_[offset + 1] << 16 | bytes_[offset + 2] << 8 | bytes_[offset + 3];
  }
  std::span<const uint8_t> slice(size_t offset, size_t length) const { return bytes_.subspan(offset, length); }
  // The bytes from offset up to (not including) the first NUL or limit.
  std::string_view text(size_t offset, size_t limit) const {
    const char* start = reinterpret_cast<const char*>(bytes_.data() + offset);
    size_t end = offset;
    while (end < bytes_.size() && end - offset < limit && bytes_[end] != 0) ++end;
    return {start, end - offset};
  }

 private:
  std::span<const uint8_t> bytes_;
};

class ByteBuffer {
 public:
  std::vector<uint8_t> bytes;

  size_t size() const { return bytes.size(); }
  void put8(uint8_t v) { bytes.push_back(v); }
  void put16(uint16_t v) { put8(v & 0xFF), put8(v >> 8); }
  void put32(uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); }
  void put64(uint64_t v) { put32(static_cast<uint32_t>(v)), put32(static_cast<uint32_t>(v >> 32)); }
  void put(std::span<const uint8_t> data) { bytes.insert(bytes.end(), data.begin(), data.end()); }
  void putText(std::string_view text) { bytes.insert(bytes.end(), text.begin(), text.end()); }
  void zeros(size_t count) { bytes.resize(bytes.size() + count, 0); }
  void padTo(size_t multiple) { zeros((multiple - bytes.size() % multiple) % multiple); }
  void set16(size_t at, uint16_t v) { bytes[at] = v & 0xFF, bytes[at + 1] = v >> 8; }
  void set32(size_t at, uint32_t v) { set16(at, v & 0xFFFF), set16(at + 2, v >> 16); }
  void set64(size_t at, uint64_t v) { set32(at, static_cast<uint32_t>(v)), set32(at + 4, static_cast<uint32_t>(v >> 32)); }
};

inline uint64_t alignUp(uint64_t value, uint64_t alignment) { return (value + alignment - 1) / alignment * alignment; }

}  // namespace zrk::link

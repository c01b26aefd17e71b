// Checked reads of a PE image mapped in memory: every byte is known to be
// mapped and readable before it is read, so a damaged or foreign image
// makes a read fail instead of faulting.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/memoryMap.h"

namespace ZRK::Kernel {

// Little-endian reads of memory already known to be readable; every read is
// preceded by a `has` check of the caller.
class Bytes {
 public:
  Bytes(const uint8_t* data, uint64_t size) : data_(data), size_(size) {}
  bool has(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  uint8_t u8(uint64_t offset) const { return data_[offset]; }
  uint16_t u16(uint64_t offset) const { return static_cast<uint16_t>(data_[offset] | data_[offset + 1] << 8); }
  uint32_t u32(uint64_t offset) const { return u16(offset) | static_cast<uint32_t>(u16(offset + 2)) << 16; }
  Bytes sub(uint64_t offset, uint64_t length) const { return {data_ + offset, length}; }
  std::string_view text(uint64_t offset, uint64_t length) const {
    return {reinterpret_cast<const char*>(data_ + offset), static_cast<size_t>(length)};
  }

 private:
  const uint8_t* data_;
  uint64_t size_;
};

// What an image may be read through: the mappings as they were when the
// reading began (asked once, not for every block).
class ImageMemory {
 public:
  explicit ImageMemory(uintptr_t base) : base_(base), map_(zrk::platform::MemoryMap::current()) {}
  // An image read through the given mappings (an image the system's loader
  // has just placed, as it reported it).
  ImageMemory(uintptr_t base, zrk::platform::MemoryMap map) : base_(base), map_(std::move(map)) {}

  uintptr_t base() const { return base_; }
  // length bytes at base + offset when they are addressable and readable.
  const uint8_t* readable(uint64_t offset, uint64_t length) const;

 private:
  uintptr_t base_;
  zrk::platform::MemoryMap map_;
};

// The headers of a PE image: its optional header (32-bit or 64-bit form,
// told by the magic) and its section table.
struct PeHeaders {
  Bytes optionalHeader;
  uint16_t magic;
  uint32_t sizeOfImage;
  Bytes sectionTable;  // 40 bytes per section
  uint16_t sectionCount;
};
inline constexpr uint16_t pe32Magic = 0x10B;
inline constexpr uint16_t pe32PlusMagic = 0x20B;
inline constexpr uint32_t sectionHeaderSize = 40;

// The headers when the image starts with 64 readable bytes signed "MZ",
// whose word at 0x3C leads to readable NT headers signed "PE\0\0" with a
// 32-bit or 64-bit optional header, followed by a readable section table
// that ends inside the image (its SizeOfImage); fails otherwise.
std::optional<PeHeaders> peHeaders(const ImageMemory& memory);

}  // namespace ZRK::Kernel

// A block of bytes placed at an address and read as debuggee memory: what
// the opcodelens program and the fuzz target give the export's memory
// callback.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace zrk::opcodeLens {

// Copies `size` bytes at `address` from `image`, which starts at `base`;
// false when any of them lies outside the image.
inline bool readImage(std::span<const uint8_t> image, uint64_t base, int64_t address, void* buffer,
                      int32_t size) {
  uint64_t start = static_cast<uint64_t>(address) - base;
  if (size < 0 || start > image.size() || image.size() - start < static_cast<uint64_t>(size)) return false;
  std::memcpy(buffer, image.data() + start, static_cast<size_t>(size));
  return true;
}

}  // namespace zrk::opcodeLens

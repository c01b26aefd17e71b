// The standard reflected CRC-32 (polynomial 0xEDB88320), as zip and zlib
// compute it: crc32Continue(previous 0, "abc") is 0x352441C2, and chaining
// two calls equals one call over the joined bytes.
#pragma once

#include <cstdint>
#include <span>

namespace ZRK::RunTime {

// An empty span returns previous unchanged.
uint32_t crc32Continue(uint32_t previous, std::span<const uint8_t> bytes);

inline uint32_t Crc32Binary_i(std::span<const uint8_t> bytes) { return crc32Continue(0, bytes); }
inline uint32_t Crc32Binary_ii(std::span<const uint8_t> bytes, uint32_t previous) {
  return crc32Continue(previous, bytes);
}
inline uint32_t calculateCRC(std::span<const uint8_t> bytes, uint32_t previous) {
  return crc32Continue(previous, bytes);
}

}  // namespace ZRK::RunTime

// The bitmap information header of device-independent bitmaps, as icon,
// cursor and bitmap images start with it (40 bytes, little-endian):
//   size u32 (40; later forms are longer), width i32, height i32 (icons and
//   cursors: twice the image's, the mask below the colours), planes u16,
//   bit count u16, compression u32, image size u32, x and y resolution
//   i32, colours used u32, colours important u32.
// Rows of pixels are bottom-up and padded to a multiple of 4 bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "resources/byteWriter.h"

namespace ZrkResource {

struct DibHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t imageSize = 0;
  uint32_t coloursUsed = 0;
};

inline constexpr uint32_t dibHeaderSize = 40;
inline constexpr uint32_t coreHeaderSize = 12;  // the old form, not read here

// The header at the start of bytes; fails unless its size field is 40 or
// more and the bytes hold it.
std::optional<DibHeader> readDibHeader(std::span<const uint8_t> bytes);

// A 40-byte header: planes 1, no compression, no resolution or colour counts.
void writeDibHeader(ByteWriter& out, int32_t width, int32_t height, uint16_t bitCount, uint32_t imageSize);

// Bytes of one row of width pixels at bitCount bits, padded to 4.
inline uint64_t dibRowBytes(uint64_t width, unsigned bitCount) { return (width * bitCount + 31) / 32 * 4; }

// Palette entries of a header: colours used, else 2^bits up to 8 bits, else none.
uint32_t dibPaletteEntries(const DibHeader& header);

}  // namespace ZrkResource

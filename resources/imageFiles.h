// Single-image icon (.ico) and cursor (.cur) files and palette bitmap
// (.bmp) files, to and from the editor's image buffers.
//
// Icon and cursor file as written:
//   0   reserved 0, type (1 icon, 2 cursor), count 1 (u16 each)
//   6   width, height (low bytes), colours (low byte), reserved 0
//   10  icon: planes 1, bit count 0; cursor: hot spot x, y (u16 each)
//   14  bytes in resource u32 (40 + palette + image size)
//   18  image offset u32 = 22
//   22  bitmap header: 40, width, 2 x height, 1 plane, 1 bit (2 colours) or
//       4 bits (8 or 16 colours; a cursor always 1), no compression, image
//       size (colour rows and mask rows)
//   62  palette (16 entries for 8 colours, else the colours), then the
//       colour rows and the mask rows, bottom-up, each padded to 4 bytes
// Icons of 2, 8 and 16 colours and cursors of 2 are written; sides above
// 256 pixels are not (the directory holds a byte). A 32 x 32 16-colour icon
// is 766 bytes, a 2-colour one or a cursor 326.
//
// Bitmap file as written:
//   0   "BM", file size u32, 0, 0, data offset u32 = 54 + 4 x colours
//   14  bitmap header: 40, width, height, 1 plane, 1, 4 or 8 bits (2, 16 or
//       256 colours), no compression, image size = height x row size
//   54  palette, then the rows bottom-up, packed and padded to 4 bytes
// The reader takes bitmaps of up to 8 bits, uncompressed, bottom-up, at
// most 64 x 64 pixels.
//
// Packing: 1 bit 8 pixels a byte, first pixel in the most significant bit;
// 4 bits 2 a byte, first in the high nibble; 8 bits a byte each.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace ZrkResource {

// An image as a file gives it: pixel bytes (with the mask after them for
// icons and cursors) and palette bytes, in the buffers' layouts.
struct ImageFileContent {
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> palette;
  int32_t colours = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t hotSpotX = 0;
  int32_t hotSpotY = 0;
};

// The file bytes; fail for colours or sizes the format has no fields for,
// or an image or palette buffer smaller than its sizes say.
std::optional<std::vector<uint8_t>> iconFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                  int32_t width, int32_t height);
std::optional<std::vector<uint8_t>> cursorFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                    int32_t width, int32_t height, int32_t hotSpotX, int32_t hotSpotY);
std::optional<std::vector<uint8_t>> bitmapFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                    int32_t width, int32_t height);

// The image of a file; fail for what the reader does not take and for
// files cut short.
std::optional<ImageFileContent> readIconFile(std::span<const uint8_t> file);
std::optional<ImageFileContent> readCursorFile(std::span<const uint8_t> file);
std::optional<ImageFileContent> readBitmapFile(std::span<const uint8_t> file);

}  // namespace ZrkResource

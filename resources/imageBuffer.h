// Image buffers and palettes of the image editor.
//
// An image buffer is a sized block (resHeap.h): width x height colour bytes,
// one palette index per pixel, rows bottom-up, then, unless the mode is 29
// (a bitmap), the mask: one bit per pixel in the same order, most
// significant bit first, 1 where the screen shows through, rounded up to
// whole bytes. Pixel (x, y), x from 1 (left) to width and y from 1 (top) to
// height, is byte (height - y) x width + x - 1.
//
// A palette is a sized block of 4-byte entries: blue, green, red, 0. Colours
// passed in and out are 0x00BBGGRR.
//
// Operations that are given coordinates or sizes the buffer does not hold
// do nothing (readers answer 0).
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZrkResource {

inline constexpr int32_t bitmapMode = 29;

// Pixels of a width x height image; 0 for a negative side.
size_t pixelCount(int32_t width, int32_t height);
// Mask bytes of an image of n pixels in mode.
size_t maskBytes(int32_t mode, size_t pixels);
// True when the buffer holds a width x height image of mode.
bool holdsImage(const uint8_t* image, int32_t mode, int32_t width, int32_t height);

// The mask bit of pixel byte p.
bool maskBit(const uint8_t* mask, size_t p);
void setMaskBit(uint8_t* mask, size_t p, bool on);

// A new sized palette of entries x 4 bytes.
uint8_t* newPalette(size_t entries);
// The number of entries of a palette block.
size_t paletteEntries(const uint8_t* palette);

}  // namespace ZrkResource

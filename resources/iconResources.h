// Icon, cursor and bitmap resources: the entries written from .ico, .cur
// and .bmp files, and the file bytes made again from such entries.
//
// Icon file (.ico) as read: reserved u16, type u16, image count u16, then
// per image i at 6 + 16i: width, height, colour count, reserved (u8 each),
// planes, bit count (u16 each), bytes in resource u32, image offset u32.
//
// Icon group data (type 14): the 6 header bytes of the file, then per image
// width, height, colour count, reserved (u8), planes, bit count (u16), bytes
// in resource (u32), image id (u16); two zero bytes when the count is even.
// Planes and bit count come from the colour count: 2 gives 1 and 1; 4, 8 or
// 16 give 1 and 4; 0 gives 1 and the file's bit count (the directory's, or
// the image header's when the directory has none); any other count ends the
// icon there, without group.
//
// Cursor image data (type 1): hot spot x, y (u16), the image. Cursor group
// data (type 12): 0, 2, 1 (u16), width, height (the image header's, height
// doubled), planes 1, bit count (u16), bytes in resource (u32), image id
// (u16). A standard 32 x 32 monochrome cursor gives 32, 64, 1, 1, 308.
//
// Bitmap data (type 2): the .bmp file after its 14-byte file header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "resources/byteSource.h"
#include "resources/resEntry.h"
#include "resources/resWriter.h"

namespace ZrkResource {

enum class IconOutcome {
  written,             // the images now, the group queued for the end
  noImages,            // a count of 0: nothing written
  unsupportedColours,  // the images before the bad one written, no group
  damaged,             // a directory or image outside the file: nothing written
};

// Writes the image entries of an icon file and queues its group entry.
IconOutcome writeIconEntries(ResWriter& writer, const ByteSource& ico, const EntryName& groupName);

// Writes the image entry (id imageId) of a cursor file's first image and its
// group entry; fails, writing nothing, when the file has no image with a
// bitmap header inside it.
bool writeCursorEntries(ResWriter& writer, const ByteSource& cur, uint16_t imageId, const EntryName& groupName);

// Writes a bitmap entry from a .bmp file of at least 14 bytes.
void writeBitmapEntry(ResWriter& writer, const ByteSource& bmp, const EntryName& name);

// A file made from resource data: the buffer, and the file's length in it.
struct FileImage {
  std::vector<uint8_t> bytes;
  uint32_t fileSize = 0;
};

// A one-image .ico file from the data of an icon image entry.
FileImage iconFileOf(std::span<const uint8_t> data);
// A one-image .cur file from the data of a cursor image entry (at least the
// 4 bytes of the hot spot); the stored hot spot is kept.
FileImage cursorFileOf(std::span<const uint8_t> data);

// The 14-byte .bmp file header for the data of a bitmap entry (at most its
// first 4096 bytes are needed); fails for the old 12-byte header form and
// for data without a whole header.
std::optional<std::array<uint8_t, 14>> bitmapFileHeader(std::span<const uint8_t> data, uint32_t dataSize);

}  // namespace ZrkResource

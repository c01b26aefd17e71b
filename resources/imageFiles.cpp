#include "resources/imageFiles.h"

#include <algorithm>

#include "platform/jui/byteCursor.h"
#include "resources/byteWriter.h"
#include "resources/dibHeader.h"
#include "resources/imageBuffer.h"
#include "resources/resHeap.h"

namespace ZrkResource {

namespace {

constexpr uint16_t iconType = 1;
constexpr uint16_t cursorType = 2;
constexpr uint32_t iconHeaderSize = 22;
constexpr uint32_t bitmapHeaderSize = 14;
constexpr int32_t largestIconSide = 256;
constexpr int32_t largestBitmapSide = 64;

// Takes the value of a pixel: a palette index, or a mask bit.
using PixelValue = uint8_t (*)(const uint8_t* pixels, size_t p);
uint8_t colourIndex(const uint8_t* pixels, size_t p) { return pixels[p]; }
uint8_t maskValue(const uint8_t* mask, size_t p) { return maskBit(mask, p); }

void packRows(ByteWriter& out, const uint8_t* source, PixelValue value, size_t width, size_t height, unsigned bits) {
  size_t rowBytes = static_cast<size_t>(dibRowBytes(width, bits));
  unsigned perByte = 8 / bits;
  uint8_t keep = static_cast<uint8_t>((1u << bits) - 1);
  for (size_t row = 0; row < height; ++row) {
    size_t start = out.size();
    for (size_t x = 0; x < width; x += perByte) {
      uint8_t packed = 0;
      for (unsigned k = 0; k < perByte; ++k) {
        uint8_t v = x + k < width ? value(source, row * width + x + k) & keep : 0;
        packed |= static_cast<uint8_t>(v << (8 - bits * (k + 1)));
      }
      out.byte(packed);
    }
    out.zeros(rowBytes - (out.size() - start));
  }
}

// Unpacks rows of bits (1, 4 or 8) into one byte per pixel; fails when the
// rows are not all there.
bool unpackRows(ZRK_JUI::ByteCursor& in, uint8_t* target, size_t width, size_t height, unsigned bits) {
  size_t rowBytes = static_cast<size_t>(dibRowBytes(width, bits));
  unsigned perByte = 8 / bits;
  uint8_t keep = static_cast<uint8_t>((1u << bits) - 1);
  for (size_t row = 0; row < height; ++row) {
    auto bytes = in.take(rowBytes);
    if (!in.ok()) return false;
    for (size_t x = 0; x < width; ++x)
      target[row * width + x] = (bytes[x / perByte] >> (8 - bits * (x % perByte + 1))) & keep;
  }
  return true;
}

bool unpackMask(ZRK_JUI::ByteCursor& in, uint8_t* mask, size_t width, size_t height) {
  std::vector<uint8_t> bits(width * height);
  if (!unpackRows(in, bits.data(), width, height, 1)) return false;
  for (size_t p = 0; p < bits.size(); ++p) setMaskBit(mask, p, bits[p] != 0);
  return true;
}

void writePalette(ByteWriter& out, const uint8_t* palette, size_t entries) {
  size_t given = std::min(entries, paletteEntries(palette));
  out.bytes({palette, 4 * given});
  out.zeros(4 * (entries - given));
}

// Icon and cursor files: one image with colour rows of bits bits and a mask.
std::optional<std::vector<uint8_t>> iconLikeFile(uint16_t type, const uint8_t* image, uint8_t colourCount,
                                                 size_t entries, unsigned bits, const uint8_t* palette,
                                                 int32_t width, int32_t height, uint16_t planesOrX,
                                                 uint16_t bitsOrY) {
  if (width < 1 || height < 1 || width > largestIconSide || height > largestIconSide) return std::nullopt;
  if (!holdsImage(image, 1, width, height)) return std::nullopt;
  size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  uint32_t imageSize = static_cast<uint32_t>((dibRowBytes(w, bits) + dibRowBytes(w, 1)) * h);
  ByteWriter out;
  out.word(0);
  out.word(type);
  out.word(1);
  out.byte(static_cast<uint8_t>(width)), out.byte(static_cast<uint8_t>(height)), out.byte(colourCount), out.byte(0);
  out.word(planesOrX);
  out.word(bitsOrY);
  out.dword(dibHeaderSize + 4 * static_cast<uint32_t>(entries) + imageSize);
  out.dword(iconHeaderSize);
  writeDibHeader(out, width, 2 * height, static_cast<uint16_t>(bits), imageSize);
  writePalette(out, palette, entries);
  packRows(out, image, colourIndex, w, h, bits);
  packRows(out, image + w * h, maskValue, w, h, 1);
  auto bytes = out.view();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct IconEntry {
  uint16_t type, count;
  uint8_t width, height, colours;
  uint16_t planes, bitCount;
  uint32_t offset;
};

std::optional<IconEntry> readIconEntry(std::span<const uint8_t> file) {
  ZRK_JUI::ByteCursor in(file);
  IconEntry e;
  in.u16();
  e.type = in.u16(), e.count = in.u16();
  e.width = in.u8(), e.height = in.u8(), e.colours = in.u8();
  in.u8();
  e.planes = in.u16(), e.bitCount = in.u16();
  in.u32();  // bytes in resource: the rows are counted from the sizes
  e.offset = in.u32();
  if (!in.ok()) return std::nullopt;
  return e;
}

// The image at the entry's offset: its palette after its bitmap header,
// then colour rows of bits bits (0: no colour data, each pixel index 0, rows
// of a byte a pixel skipped) and the mask.
std::optional<ImageFileContent> readIconLikeImage(std::span<const uint8_t> file, const IconEntry& entry,
                                                  size_t entries, unsigned bits) {
  if (entry.offset > file.size()) return std::nullopt;
  auto dib = readDibHeader(file.subspan(entry.offset));
  if (!dib) return std::nullopt;
  ZRK_JUI::ByteCursor in(file, entry.offset);
  in.skip(dib->size);
  ImageFileContent content;
  auto palette = in.take(4 * entries);
  content.palette.assign(palette.begin(), palette.end());
  size_t w = entry.width, h = entry.height, n = w * h;
  content.pixels.assign(n + maskBytes(1, n), 0);
  bool rows = bits ? unpackRows(in, content.pixels.data(), w, h, bits) : (in.skip(dibRowBytes(w, 8) * h), in.ok());
  if (!in.ok() || !rows || !unpackMask(in, content.pixels.data() + n, w, h)) return std::nullopt;
  content.width = entry.width;
  content.height = entry.height;
  return content;
}

}  // namespace

std::optional<std::vector<uint8_t>> iconFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                  int32_t width, int32_t height) {
  if (colours != 2 && colours != 8 && colours != 16) return std::nullopt;
  size_t entries = colours == 8 ? 16 : static_cast<size_t>(colours);
  return iconLikeFile(iconType, image, static_cast<uint8_t>(colours), entries, colours == 2 ? 1 : 4, palette, width,
                      height, 1, 0);
}

std::optional<std::vector<uint8_t>> cursorFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                    int32_t width, int32_t height, int32_t hotSpotX,
                                                    int32_t hotSpotY) {
  if (colours != 2) return std::nullopt;
  return iconLikeFile(cursorType, image, 2, 2, 1, palette, width, height, static_cast<uint16_t>(hotSpotX),
                      static_cast<uint16_t>(hotSpotY));
}

std::optional<std::vector<uint8_t>> bitmapFileBytes(const uint8_t* image, int32_t colours, const uint8_t* palette,
                                                    int32_t width, int32_t height) {
  unsigned bits = colours == 2 ? 1 : colours == 16 ? 4 : colours == 256 ? 8 : 0;
  if (bits == 0 || width < 1 || height < 1 || !holdsImage(image, bitmapMode, width, height)) return std::nullopt;
  size_t w = static_cast<size_t>(width), h = static_cast<size_t>(height);
  uint64_t imageSize = dibRowBytes(w, bits) * h;
  uint32_t dataOffset = bitmapHeaderSize + dibHeaderSize + 4 * static_cast<uint32_t>(colours);
  if (dataOffset + imageSize > UINT32_MAX) return std::nullopt;
  ByteWriter out;
  out.byte('B'), out.byte('M');
  out.dword(static_cast<uint32_t>(dataOffset + imageSize));
  out.word(0), out.word(0);
  out.dword(dataOffset);
  writeDibHeader(out, width, height, static_cast<uint16_t>(bits), static_cast<uint32_t>(imageSize));
  writePalette(out, palette, static_cast<size_t>(colours));
  packRows(out, image, colourIndex, w, h, bits);
  auto bytes = out.view();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::optional<ImageFileContent> readIconFile(std::span<const uint8_t> file) {
  auto entry = readIconEntry(file);
  if (!entry || entry->type != iconType || entry->count != 1) return std::nullopt;
  size_t entries = entry->colours == 8 ? 16 : entry->colours;
  unsigned bits = entries == 2 ? 1 : entries == 16 ? 4 : 0;
  auto content = readIconLikeImage(file, *entry, entries, bits);
  if (content) content->colours = entry->colours;
  return content;
}

std::optional<ImageFileContent> readCursorFile(std::span<const uint8_t> file) {
  auto entry = readIconEntry(file);
  if (!entry || entry->type != cursorType) return std::nullopt;
  auto content = readIconLikeImage(file, *entry, 2, 1);
  if (!content) return std::nullopt;
  content->colours = 2;
  content->hotSpotX = entry->planes;
  content->hotSpotY = entry->bitCount;
  return content;
}

std::optional<ImageFileContent> readBitmapFile(std::span<const uint8_t> file) {
  if (file.size() < bitmapHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  auto dib = readDibHeader(file.subspan(bitmapHeaderSize));
  if (!dib || dib->bitCount > 8 || dib->compression != 0) return std::nullopt;
  if (dib->width < 1 || dib->height < 1 || dib->width > largestBitmapSide || dib->height > largestBitmapSide)
    return std::nullopt;
  ImageFileContent content;
  content.colours = 1 << dib->bitCount;
  size_t used = dib->coloursUsed ? std::min<size_t>(dib->coloursUsed, content.colours) : content.colours;
  ZRK_JUI::ByteCursor in(file, bitmapHeaderSize + dib->size);
  auto palette = in.take(4 * used);
  content.palette.assign(palette.begin(), palette.end());
  content.palette.resize(4 * static_cast<size_t>(content.colours), 0);
  content.width = dib->width;
  content.height = dib->height;
  size_t w = static_cast<size_t>(dib->width), h = static_cast<size_t>(dib->height);
  content.pixels.assign(w * h, 0);
  ZRK_JUI::ByteCursor data(file, 10);
  data.seek(data.u32());
  unsigned bits = dib->bitCount;
  bool packed = bits == 1 || bits == 4 || bits == 8;
  bool rows = packed ? unpackRows(data, content.pixels.data(), w, h, bits) : data.ok();
  if (!in.ok() || !rows) return std::nullopt;
  return content;
}

}  // namespace ZrkResource

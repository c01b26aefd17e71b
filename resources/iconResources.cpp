#include "resources/iconResources.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/jui/byteCursor.h"
#include "resources/dibHeader.h"

namespace ZrkResource {

namespace {

constexpr uint64_t iconDirectoryStart = 6;
constexpr uint64_t iconEntrySize = 16;
constexpr uint32_t fileHeaderSize = 22;  // .ico and .cur: header and one entry

struct IconImage {
  uint8_t width, height, colours, reserved;
  uint16_t planes, bitCount;
  uint32_t bytes, offset;
};

std::optional<std::vector<IconImage>> readIcoImageEntries(const ByteSource& ico, uint16_t count) {
  auto directory = ico.bytes(iconDirectoryStart, iconEntrySize * count);
  if (!directory) return std::nullopt;
  ZRK_JUI::ByteCursor in(*directory);
  std::vector<IconImage> images(count);
  for (IconImage& image : images) {
    image.width = in.u8(), image.height = in.u8(), image.colours = in.u8(), image.reserved = in.u8();
    image.planes = in.u16(), image.bitCount = in.u16();
    image.bytes = in.u32(), image.offset = in.u32();
    if (!ico.has(image.offset, image.bytes)) return std::nullopt;
  }
  return images;
}

// Planes and bit count of a group entry; fails for an unsupported colour count.
bool groupPlanesAndBits(IconImage& image, const ByteSource& ico) {
  switch (image.colours) {
    case 0:
      if (image.bitCount == 0) {
        auto header = ico.bytes(image.offset, std::min<uint32_t>(image.bytes, dibHeaderSize));
        if (auto dib = header ? readDibHeader(*header) : std::nullopt) image.bitCount = dib->bitCount;
      }
      image.planes = 1;
      return true;
    case 2:
      image.planes = 1, image.bitCount = 1;
      return true;
    case 4:
    case 8:
    case 16:
      image.planes = 1, image.bitCount = 4;
      return true;
    default:
      return false;
  }
}

// The .ico or .cur header of one image at offset 22.
void writeOneImageHeader(ByteWriter& out, uint16_t type, uint8_t width, uint8_t height, uint8_t colours,
                         uint16_t planesOrX, uint16_t bitsOrY, uint32_t bytes) {
  out.word(0);
  out.word(type);
  out.word(1);
  out.byte(width), out.byte(height), out.byte(colours), out.byte(0);
  out.word(planesOrX);
  out.word(bitsOrY);
  out.dword(bytes);
  out.dword(fileHeaderSize);
}

FileImage fileOf(ByteWriter& header, std::span<const uint8_t> image, uint32_t bytes) {
  FileImage file;
  file.bytes.assign(header.view().begin(), header.view().end());
  file.bytes.insert(file.bytes.end(), image.begin(), image.end());
  file.fileSize = fileHeaderSize + bytes;
  return file;
}

}  // namespace

IconOutcome writeIconEntries(ResWriter& writer, const ByteSource& ico, const EntryName& groupName) {
  auto head = ico.bytes(0, iconDirectoryStart);
  if (!head) return IconOutcome::damaged;
  uint16_t count = static_cast<uint16_t>((*head)[4] | (*head)[5] << 8);
  if (count == 0) return IconOutcome::noImages;
  auto images = readIcoImageEntries(ico, count);
  if (!images) return IconOutcome::damaged;

  ByteWriter group;
  appendEntryHeader(group, {6 + 14u * count, {{}, resType::groupIcon}, groupName, memoryFlags::discardable});
  group.bytes(*head);
  for (IconImage& image : *images) {
    if (!groupPlanesAndBits(image, ico)) return IconOutcome::unsupportedColours;
    uint16_t id = writer.takeIconId();
    uint32_t padded = roundUp4(image.bytes);
    writer.writeHeader({padded, {{}, resType::icon}, {{}, id}, memoryFlags::discardable});
    // The padding is made of the bytes that follow the image in the file.
    writer.writeRange(ico, image.offset, padded);
    group.byte(image.width), group.byte(image.height), group.byte(image.colours), group.byte(image.reserved);
    group.word(image.planes), group.word(image.bitCount);
    group.dword(image.bytes);
    group.word(id);
  }
  group.align4();
  writer.queueGroup(group.view());
  return IconOutcome::written;
}

bool writeCursorEntries(ResWriter& writer, const ByteSource& cur, uint16_t imageId, const EntryName& groupName) {
  constexpr uint64_t hotSpotAt = 10, sizeAt = 14, offsetAt = 18;
  auto hotX = cur.u16(hotSpotAt), hotY = cur.u16(hotSpotAt + 2);
  auto bytes = cur.u32(sizeAt), offset = cur.u32(offsetAt);
  if (!hotX || !hotY || !bytes || !offset || !cur.has(*offset, *bytes)) return false;
  auto image = cur.bytes(*offset, *bytes);
  auto dib = readDibHeader(*image);
  if (!dib) return false;

  ByteWriter data;
  data.word(*hotX);
  data.word(*hotY);
  data.bytes(*image);
  writer.writeEntry({static_cast<uint32_t>(data.size()), {{}, resType::cursor}, {{}, imageId}, memoryFlags::cursorImage},
                    data.view());
  ByteWriter group;
  group.word(0);
  group.word(2);
  group.word(1);
  group.word(static_cast<uint16_t>(dib->width));
  group.word(static_cast<uint16_t>(dib->height));
  group.word(1);
  group.word(dib->bitCount);
  group.dword(static_cast<uint32_t>(data.size()));
  group.word(imageId);
  writer.writeEntry({static_cast<uint32_t>(group.size()), {{}, resType::groupCursor}, groupName, memoryFlags::discardable},
                    group.view());
  return true;
}

void writeBitmapEntry(ResWriter& writer, const ByteSource& bmp, const EntryName& name) {
  constexpr uint64_t fileHeader = 14;
  uint64_t n = bmp.size() - fileHeader;
  uint32_t padded = roundUp4(static_cast<uint32_t>(n));
  writer.writeHeader({padded, {{}, resType::bitmap}, name, memoryFlags::pure});
  writer.writeRange(bmp, fileHeader, padded);
}

FileImage iconFileOf(std::span<const uint8_t> data) {
  uint8_t width = 0, height = 0, colours = 0;
  uint32_t bytes = static_cast<uint32_t>(data.size());
  if (auto dib = readDibHeader(data)) {
    width = static_cast<uint8_t>(dib->width);
    height = static_cast<uint8_t>(dib->height / 2);
    colours = dib->bitCount < 8 ? static_cast<uint8_t>(1u << dib->bitCount) : 0;
    uint64_t rows = static_cast<uint64_t>(std::abs(dib->height / 2));
    uint64_t size = uint64_t{dib->size} + 4ull * dibPaletteEntries(*dib) +
                    rows * (dibRowBytes(static_cast<uint32_t>(dib->width), dib->bitCount) +
                            dibRowBytes(static_cast<uint32_t>(dib->width), 1));
    if (size <= data.size()) bytes = static_cast<uint32_t>(size);
  }
  ByteWriter header;
  writeOneImageHeader(header, 1, width, height, colours, 0, 0, bytes);
  return fileOf(header, data, bytes);
}

FileImage cursorFileOf(std::span<const uint8_t> data) {
  ZRK_JUI::ByteCursor in(data);
  uint16_t hotX = in.u16(), hotY = in.u16();
  std::span<const uint8_t> image = data.subspan(std::min<size_t>(4, data.size()));
  uint8_t width = 32, height = 32;
  if (auto dib = readDibHeader(image)) {
    width = static_cast<uint8_t>(dib->width);
    height = static_cast<uint8_t>(dib->height / 2);
  }
  ByteWriter header;
  writeOneImageHeader(header, 2, width, height, 0, hotX, hotY, static_cast<uint32_t>(image.size()));
  return fileOf(header, image, static_cast<uint32_t>(image.size()));
}

std::optional<std::array<uint8_t, 14>> bitmapFileHeader(std::span<const uint8_t> data, uint32_t dataSize) {
  constexpr uint32_t bitFields = 3;
  auto dib = readDibHeader(data);
  if (!dib) return std::nullopt;
  uint64_t offset = 14 + uint64_t{dib->size} + 4ull * dibPaletteEntries(*dib);
  if (dib->compression == bitFields && dib->size == dibHeaderSize) offset += 12;
  uint64_t whole = uint64_t{dataSize} + 14;
  uint64_t fileSize = offset + dib->imageSize;
  if (dib->imageSize == 0 || fileSize > whole) fileSize = whole;
  ByteWriter out;
  out.byte('B'), out.byte('M');
  out.dword(static_cast<uint32_t>(fileSize));
  out.word(0), out.word(0);
  out.dword(static_cast<uint32_t>(offset));
  std::array<uint8_t, 14> header{};
  std::memcpy(header.data(), out.view().data(), header.size());
  return header;
}

}  // namespace ZrkResource

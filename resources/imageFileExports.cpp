// The exports that read and write the editor's icon, cursor and bitmap files.
#include <cstring>

#include "resources/byteSource.h"
#include "resources/imageBuffer.h"
#include "resources/imageFiles.h"
#include "resources/processState.h"
#include "resources/resHeap.h"
#include "resources/zrkResource.h"

namespace ZrkResource {

namespace {

// 1 when the file was created and written whole; nothing is created for
// bytes the format could not give.
int writeFile(const char16_t* name, const std::optional<std::vector<uint8_t>>& bytes) {
  if (!bytes) return 0;
  FilePointer file = createFile(argumentText(name));
  if (!file) return 0;
  bool written = std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size();
  return written && std::fclose(file.release()) == 0 ? 1 : 0;
}

std::optional<ImageFileContent> readFile(const char16_t* name,
                                         std::optional<ImageFileContent> (*read)(std::span<const uint8_t>)) {
  auto bytes = readWholeFile(argumentText(name));
  if (!bytes) return std::nullopt;
  return read(*bytes);
}

// The image and palette blocks of a file's content, and the sizes out.
uint8_t* imageResult(const ImageFileContent& content, int32_t* colours, uint8_t** palette, int32_t* width,
                     int32_t* height) {
  return inResContext([&] {
    uint8_t* image = newSizedBlock(content.pixels.size());
    std::memcpy(image, content.pixels.data(), content.pixels.size());
    uint8_t* entries = newPalette(content.palette.size() / 4);
    std::memcpy(entries, content.palette.data(), content.palette.size() / 4 * 4);
    if (colours) *colours = content.colours;
    if (palette) *palette = entries;
    if (width) *width = content.width;
    if (height) *height = content.height;
    return image;
  });
}

}  // namespace

int edicon_SetIconToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                         int32_t width, int32_t height) {
  return writeFile(file, iconFileBytes(image, colours, palette, width, height));
}

uint8_t* edicon_GetIconFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                int32_t* height) {
  auto content = readFile(file, readIconFile);
  return content ? imageResult(*content, colours, palette, width, height) : nullptr;
}

int edicon_SetCursorToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                           int32_t width, int32_t height, int32_t hotSpotX, int32_t hotSpotY) {
  return writeFile(file, cursorFileBytes(image, colours, palette, width, height, hotSpotX, hotSpotY));
}

uint8_t* edicon_GetCursorFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                  int32_t* height, int32_t* hotSpotX, int32_t* hotSpotY) {
  auto content = readFile(file, readCursorFile);
  if (!content) return nullptr;
  if (hotSpotX) *hotSpotX = content->hotSpotX;
  if (hotSpotY) *hotSpotY = content->hotSpotY;
  return imageResult(*content, colours, palette, width, height);
}

int edicon_SetBitMapToFile(const char16_t* file, const uint8_t* image, int32_t colours, const uint8_t* palette,
                           int32_t width, int32_t height) {
  return writeFile(file, bitmapFileBytes(image, colours, palette, width, height));
}

uint8_t* edicon_GetBitMapFromFile(const char16_t* file, int32_t* colours, uint8_t** palette, int32_t* width,
                                  int32_t* height) {
  auto content = readFile(file, readBitmapFile);
  return content ? imageResult(*content, colours, palette, width, height) : nullptr;
}

}  // namespace ZrkResource

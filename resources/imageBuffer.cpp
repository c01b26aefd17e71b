#include "resources/imageBuffer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <vector>

#include "platform/jui/juiWindow.h"
#include "resources/resHeap.h"
#include "resources/zrkResource.h"

namespace ZrkResource {

namespace {

// The editor's default palettes, as 0x00RRGGBB.
constexpr std::array<uint32_t, 2> twoColours{0x000000, 0xFFFFFF};
constexpr std::array<uint32_t, 16> sixteenColours{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                  0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                  0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

constexpr int32_t cursorSide = 32;
constexpr size_t cursorPlaneBytes = cursorSide * cursorSide / 8;
constexpr intptr_t standardCursorKinds = 12;
constexpr intptr_t editorCursorKind = 9003;

// Pixel counts beyond this are not images of the editor: they are refused
// by the heap rather than multiplied into a wrapped size.
constexpr size_t largestImage = size_t{1} << 30;

uint32_t entryColour(const uint8_t* entry) { return entry[2] | entry[1] << 8 | static_cast<uint32_t>(entry[0]) << 16; }

void fillPalette(uint8_t* palette, int32_t colours) {
  auto put = [&](size_t i, uint32_t rgb) {
    palette[4 * i] = static_cast<uint8_t>(rgb);             // blue
    palette[4 * i + 1] = static_cast<uint8_t>(rgb >> 8);    // green
    palette[4 * i + 2] = static_cast<uint8_t>(rgb >> 16);   // red
  };
  if (colours == 2)
    for (size_t i = 0; i < twoColours.size(); ++i) put(i, twoColours[i]);
  if (colours == 16)
    for (size_t i = 0; i < sixteenColours.size(); ++i) put(i, sixteenColours[i]);
}

std::optional<size_t> pixelOffset(int32_t x, int32_t y, int32_t width, int32_t height) {
  if (x < 1 || x > width || y < 1 || y > height) return std::nullopt;
  return static_cast<size_t>(height - y) * static_cast<size_t>(width) + static_cast<size_t>(x - 1);
}

}  // namespace

size_t pixelCount(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  uint64_t n = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
  return static_cast<size_t>(std::min<uint64_t>(n, largestImage + 1));
}

size_t maskBytes(int32_t mode, size_t pixels) { return mode == bitmapMode ? 0 : (pixels + 7) / 8; }

bool holdsImage(const uint8_t* image, int32_t mode, int32_t width, int32_t height) {
  size_t n = pixelCount(width, height);
  return image != nullptr && n <= largestImage && sizedBlockBytes(image) >= n + maskBytes(mode, n);
}

bool maskBit(const uint8_t* mask, size_t p) { return (mask[p / 8] >> (7 - p % 8)) & 1; }

void setMaskBit(uint8_t* mask, size_t p, bool on) {
  uint8_t bit = static_cast<uint8_t>(0x80 >> (p % 8));
  mask[p / 8] = on ? mask[p / 8] | bit : mask[p / 8] & ~bit;
}

uint8_t* newPalette(size_t entries) { return newSizedBlock(entries > SIZE_MAX / 8 ? SIZE_MAX : 4 * entries); }

size_t paletteEntries(const uint8_t* palette) { return palette ? sizedBlockBytes(palette) / 4 : 0; }

uint8_t* edicon_NewImage(int32_t colours, int32_t mode, int32_t width, int32_t height, uint8_t** palette) {
  return inResContext([&] {
    size_t n = pixelCount(width, height);
    size_t size = n > largestImage ? SIZE_MAX - 4 : n + maskBytes(mode, n);
    uint8_t* image = newSizedBlock(size);
    uint8_t* entries = newPalette(colours > 0 ? static_cast<size_t>(colours) : 0);
    fillPalette(entries, colours);
    if (mode == bitmapMode) {
      std::memset(image, static_cast<uint8_t>(colours - 1), n);
    } else {
      std::memset(image + n, 0xFF, maskBytes(mode, n));
    }
    if (palette) *palette = entries;
    return image;
  });
}

uint8_t* edicon_BackCopy(const uint8_t* image, int32_t mode, int32_t width, int32_t height) {
  if (!holdsImage(image, mode, width, height)) return nullptr;
  return inResContext([&] {
    size_t n = pixelCount(width, height);
    size_t size = n + maskBytes(mode, n);
    uint8_t* copy = newSizedBlock(size);
    std::memcpy(copy, image, size);
    return copy;
  });
}

uint8_t edicon_GetNumColor(const uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                           int32_t* mask) {
  auto p = pixelOffset(x, y, width, height);
  bool ok = p && holdsImage(image, mode, width, height);
  if (mask) *mask = ok && mode != bitmapMode && maskBit(image + pixelCount(width, height), *p);
  return ok ? image[*p] : 0;
}

void edicon_SetNumColor(uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                        int32_t mask, uint8_t colour) {
  auto p = pixelOffset(x, y, width, height);
  if (!p || !holdsImage(image, mode, width, height)) return;
  image[*p] = colour;
  if (mode != bitmapMode) setMaskBit(image + pixelCount(width, height), *p, mask != 0);
}

void edicon_FloodFill(uint8_t* image, int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                      uint8_t colour, int32_t mask) {
  auto start = pixelOffset(x, y, width, height);
  if (!start || !holdsImage(image, mode, width, height)) return;
  size_t n = pixelCount(width, height);
  uint8_t* maskBits = image + n;
  bool withMask = mode != bitmapMode;
  bool newMask = withMask && mask != 0;
  uint8_t oldColour = image[*start];
  bool oldMask = withMask && maskBit(maskBits, *start);
  if (oldColour == colour && oldMask == newMask) return;
  auto matches = [&](size_t p) { return image[p] == oldColour && (!withMask || maskBit(maskBits, p) == oldMask); };
  auto paint = [&](size_t p) {
    image[p] = colour;
    if (withMask) setMaskBit(maskBits, p, newMask);
  };
  // A painted pixel no longer matches, so each pixel enters the queue once.
  std::deque<size_t> pending{*start};
  paint(*start);
  size_t w = static_cast<size_t>(width);
  while (!pending.empty()) {
    size_t p = pending.front();
    pending.pop_front();
    size_t column = p % w;
    for (size_t q : {column > 0 ? p - 1 : n, column + 1 < w ? p + 1 : n, p >= w ? p - w : n, p + w})
      if (q < n && matches(q)) {
        paint(q);
        pending.push_back(q);
      }
  }
}

void edicon_InverseImage(uint8_t* image, int32_t width, int32_t height, int32_t n) {
  size_t count = pixelCount(width, height);
  if (image == nullptr || count > largestImage || sizedBlockBytes(image) < count) return;
  for (size_t p = 0; p < count; ++p) {
    uint8_t c = image[p];
    if (n == 8)
      image[p] = c == 0 ? 15 : c == 15 ? 0 : static_cast<uint8_t>(23 - c);
    else
      image[p] = static_cast<uint8_t>(n - 1 - c);
  }
}

uint32_t edicon_ByteColor(uint8_t index, const uint8_t* palette) {
  if (index >= paletteEntries(palette)) return 0;
  return entryColour(palette + 4 * index);
}

std::optional<uint8_t> edicon_ColorByte(const uint8_t* palette, uint32_t colour) {
  constexpr uint32_t significant = 0xF8F8F8;
  size_t entries = std::min<size_t>(paletteEntries(palette), 256);
  for (size_t i = 0; i < entries; ++i)
    if (entryColour(palette + 4 * i) == colour) return static_cast<uint8_t>(i);
  for (size_t i = 0; i < entries; ++i)
    if ((entryColour(palette + 4 * i) & significant) == (colour & significant)) return static_cast<uint8_t>(i);
  return std::nullopt;
}

void edicon_TestCursor(ZRK_JUI::WINDOW window, const uint8_t* image, int32_t hotSpotX, int32_t hotSpotY,
                       int32_t width, int32_t height) {
  if (!holdsImage(image, 1, cursorSide, cursorSide)) return;
  const uint8_t* mask = image + cursorSide * cursorSide;
  std::array<uint8_t, cursorPlaneBytes> andPlane{}, xorPlane{};
  constexpr size_t rowBytes = cursorSide / 8;
  // The image's rows are bottom-up; a cursor's are top-down.
  for (size_t row = 0; row < cursorSide; ++row) {
    size_t source = cursorSide - 1 - row;
    std::memcpy(&andPlane[row * rowBytes], mask + source * rowBytes, rowBytes);
    for (size_t px = 0; px < cursorSide; ++px)
      if (image[source * cursorSide + px] != 0) xorPlane[row * rowBytes + px / 8] |= static_cast<uint8_t>(0x80 >> (px % 8));
  }
  ZRK_JUI::_win_data* data = ZRK_JUI::XKWB_GetWinData(window);
  if (data == nullptr) return;
  ZRK_JUI::CursorService& cursors = ZRK_JUI::cursorService();
  if (data->cursorKind > standardCursorKinds) cursors.destroyCursor(data->cursor);
  data->cursorKind = editorCursorKind;
  data->cursor = cursors.createCursor(ZRK_JUI::jui_GetAttrVal(ZRK_JUI::juiAttribute::instanceHandle), hotSpotX,
                                      hotSpotY, width, height, andPlane, xorPlane);
  cursors.setCursor(data->cursor);
}

}  // namespace ZrkResource

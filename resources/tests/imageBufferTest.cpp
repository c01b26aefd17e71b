// The image editor's pixel operations.
#include <cstring>

#include "platform/jui/juiWindow.h"
#include "resources/imageBuffer.h"
#include "resources/resHeap.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {
namespace {

uint32_t prefix(const uint8_t* block) {
  uint32_t size;
  std::memcpy(&size, block - 4, 4);
  return size;
}

TEST(ImageBuffer, SixteenColourImageWithMask) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  EXPECT_EQ(prefix(image), 1156u);
  for (size_t p = 0; p < 1024; ++p) ASSERT_EQ(image[p], 0);
  for (size_t m = 1024; m < 1152; ++m) ASSERT_EQ(image[m], 0xFF);
  EXPECT_EQ(prefix(palette), 68u);
  EXPECT_EQ(edicon_ByteColor(9, palette), 0x000000FFu);   // red in the low byte
  EXPECT_EQ(edicon_ByteColor(14, palette), 0x00FFFF00u);  // 0x00FFFF as RGB is cyan
  EXPECT_EQ(palette[4 * 1 + 2], 0x80);                    // entry 1: blue 0, green 0, red 0x80
  EXPECT_EQ(edicon_ByteColor(16, palette), 0u);           // past the palette
}

TEST(ImageBuffer, TwoColourBitmapWithoutMask) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(2, bitmapMode, 16, 16, &palette);
  EXPECT_EQ(prefix(image), 260u);
  for (size_t p = 0; p < 256; ++p) ASSERT_EQ(image[p], 1);
  EXPECT_EQ(edicon_ByteColor(1, palette), 0x00FFFFFFu);
  uint8_t* other = nullptr;
  edicon_NewImage(5, bitmapMode, 1, 1, &other);
  EXPECT_EQ(prefix(other), 24u);
  EXPECT_EQ(edicon_ByteColor(0, other), 0u);
}

TEST(ImageBuffer, MaskIsRoundedUpToWholeBytes) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(2, 1, 3, 3, &palette);  // 9 pixels: 2 mask bytes
  EXPECT_EQ(prefix(image), 4u + 9u + 2u);
  edicon_SetNumColor(image, 1, 3, 1, 3, 3, 0, 1);  // pixel byte 8: bit 7 of mask byte 1
  int32_t mask = 1;
  EXPECT_EQ(edicon_GetNumColor(image, 1, 3, 1, 3, 3, &mask), 1);
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(image[9 + 1], 0x7F);
  uint8_t* copy = edicon_BackCopy(image, 1, 3, 3);
  EXPECT_EQ(prefix(copy), prefix(image));
  EXPECT_EQ(std::memcmp(copy, image, 11), 0);
}

TEST(ImageBuffer, PixelOffsetsAreBottomUp) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  edicon_SetNumColor(image, 1, 1, 1, 32, 32, 1, 5);
  edicon_SetNumColor(image, 1, 1, 32, 32, 32, 1, 6);
  EXPECT_EQ(image[992], 5);
  EXPECT_EQ(image[0], 6);
  // Pixel byte 9 (x 10, y 32): bit 6 of mask byte 1.
  edicon_SetNumColor(image, 1, 10, 32, 32, 32, 0, 0);
  EXPECT_EQ(image[1024 + 1], 0xBF);
  int32_t mask = 7;
  EXPECT_EQ(edicon_GetNumColor(image, 1, 10, 32, 32, 32, &mask), 0);
  EXPECT_EQ(mask, 0);
  EXPECT_EQ(edicon_GetNumColor(image, 1, 33, 1, 32, 32, &mask), 0);  // outside: nothing
  edicon_SetNumColor(image, 1, 0, 1, 32, 32, 0, 3);
  edicon_SetNumColor(image, 1, 1, 1, 64, 64, 0, 3);  // larger than the buffer
  EXPECT_EQ(image[992], 5);
}

TEST(ImageBuffer, FloodFillFollowsFourNeighboursOnly) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 4, 4, &palette);
  // A diagonal wall of colour 1 from (1, 4) to (4, 1): the fill from the top
  // left reaches only the three pixels above it.
  for (int k = 1; k <= 4; ++k) edicon_SetNumColor(image, 1, k, 5 - k, 4, 4, 1, 1);
  edicon_FloodFill(image, 1, 1, 1, 4, 4, 7, 0);
  std::string rows;
  for (int y = 1; y <= 4; ++y)
    for (int x = 1; x <= 4; ++x) rows += static_cast<char>('0' + edicon_GetNumColor(image, 1, x, y, 4, 4, nullptr));
  EXPECT_EQ(rows, "7771" "7710" "7100" "1000");
  int32_t mask = 1;
  edicon_GetNumColor(image, 1, 1, 1, 4, 4, &mask);
  EXPECT_EQ(mask, 0);
  edicon_GetNumColor(image, 1, 4, 4, 4, 4, &mask);
  EXPECT_EQ(mask, 1);
}

TEST(ImageBuffer, FloodFillWithTheSameColourAndMaskChangesNothing) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 8, 8, &palette);
  uint8_t* before = edicon_BackCopy(image, 1, 8, 8);
  edicon_FloodFill(image, 1, 3, 3, 8, 8, 0, 1);
  EXPECT_EQ(std::memcmp(image, before, 64 + 8), 0);
  // Same colour, other mask: the whole region changes its mask.
  edicon_FloodFill(image, 1, 3, 3, 8, 8, 0, 0);
  for (int m = 0; m < 8; ++m) EXPECT_EQ(image[64 + m], 0);
  uint8_t* bitmap = edicon_NewImage(16, bitmapMode, 8, 8, &palette);
  edicon_FloodFill(bitmap, bitmapMode, 8, 8, 8, 8, 2, 1);
  for (int p = 0; p < 64; ++p) ASSERT_EQ(bitmap[p], 2);
}

TEST(ImageBuffer, InverseImage) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, bitmapMode, 4, 1, &palette);
  const uint8_t values[] = {0, 7, 9, 15};
  std::memcpy(image, values, 4);
  edicon_InverseImage(image, 4, 1, 16);
  EXPECT_EQ(Bytes(image, image + 4), (Bytes{15, 8, 6, 0}));
  std::memcpy(image, values, 4);
  edicon_InverseImage(image, 4, 1, 8);
  EXPECT_EQ(Bytes(image, image + 4), (Bytes{15, 16, 14, 0}));
}

TEST(ImageBuffer, ColorBytePasses) {
  uint8_t* palette = nullptr;
  edicon_NewImage(16, 1, 1, 1, &palette);
  EXPECT_EQ(edicon_ColorByte(palette, 0x00C0C0C0), 8);   // exact
  EXPECT_EQ(edicon_ColorByte(palette, 0x00070707), 0);   // the top 5 bits of each channel
  EXPECT_EQ(edicon_ColorByte(palette, 0x000000FF), 9);   // red
  EXPECT_EQ(edicon_ColorByte(palette, 0x00C4C4C4), 8);   // near silver
  EXPECT_EQ(edicon_ColorByte(palette, 0x00404040), std::nullopt);
}

TEST(ImageBuffer, TestCursorShowsTopDownPlanes) {
  struct Recorder : ZRK_JUI::CursorService {
    ZRK_JUI::CursorHandle createCursor(intptr_t, int x, int y, int w, int h, std::span<const uint8_t> andPlane,
                                       std::span<const uint8_t> xorPlane) override {
      hotSpot = {x, y};
      size = {w, h};
      ands.assign(andPlane.begin(), andPlane.end());
      xors.assign(xorPlane.begin(), xorPlane.end());
      return ++handles;
    }
    void setCursor(ZRK_JUI::CursorHandle c) override { shown = c; }
    void destroyCursor(ZRK_JUI::CursorHandle c) override { destroyed.push_back(c); }
    std::pair<int, int> hotSpot, size;
    Bytes ands, xors;
    ZRK_JUI::CursorHandle handles = 0, shown = 0;
    std::vector<ZRK_JUI::CursorHandle> destroyed;
  };
  auto owned = std::make_unique<Recorder>();
  Recorder& recorder = *owned;
  auto previous = ZRK_JUI::installCursorService(std::move(owned));

  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(2, 1, 32, 32, &palette);
  edicon_SetNumColor(image, 1, 1, 1, 32, 32, 0, 1);  // top-left: colour 1, opaque
  ZRK_JUI::JuiWindow window;
  window.winData.cursorKind = 3;
  edicon_TestCursor(&window, image, 5, 4, 32, 32);
  EXPECT_EQ(recorder.hotSpot, (std::pair{5, 4}));
  EXPECT_EQ(recorder.size, (std::pair{32, 32}));
  ASSERT_EQ(recorder.xors.size(), 128u);
  EXPECT_EQ(recorder.xors[0], 0x80);  // the top row first
  EXPECT_EQ(recorder.ands[0], 0x7F);
  EXPECT_EQ(recorder.ands[127], 0xFF);
  EXPECT_TRUE(recorder.destroyed.empty());  // a standard cursor is not destroyed
  EXPECT_EQ(window.winData.cursorKind, 9003);
  EXPECT_EQ(window.winData.cursor, 1u);
  EXPECT_EQ(recorder.shown, 1u);
  edicon_TestCursor(&window, image, 0, 0, 32, 32);
  EXPECT_EQ(recorder.destroyed, (std::vector<ZRK_JUI::CursorHandle>{1}));
  EXPECT_EQ(window.winData.cursor, 2u);
  ZRK_JUI::installCursorService(std::move(previous));
}

}  // namespace
}  // namespace ZrkResource::testing

// Icon, cursor and bitmap files of the image editor.
#include <cstring>
#include <filesystem>

#include "resources/imageBuffer.h"
#include "resources/imageFiles.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {
namespace {

class ImageFiles : public ResFileTest {
 protected:
  // An image with a pattern of colours below n and of mask bits.
  uint8_t* patterned(int32_t colours, int32_t mode, int32_t width, int32_t height) {
    palette = nullptr;
    uint8_t* image = edicon_NewImage(colours, mode, width, height, &palette);
    for (int32_t y = 1; y <= height; ++y)
      for (int32_t x = 1; x <= width; ++x)
        edicon_SetNumColor(image, mode, x, y, width, height, (x + y) % 3 == 0, static_cast<uint8_t>((x * 7 + y) % colours));
    return image;
  }
  static Bytes pixelsOf(const uint8_t* image, int32_t mode, int32_t width, int32_t height) {
    size_t n = pixelCount(width, height);
    return Bytes(image, image + n + maskBytes(mode, n));
  }
  uint8_t* palette = nullptr;
};

TEST_F(ImageFiles, SixteenColourIconIs766BytesAndReadsBack) {
  uint8_t* image = patterned(16, 1, 32, 32);
  std::u16string file = name("a.ico");
  ASSERT_EQ(edicon_SetIconToFile(file.c_str(), image, 16, palette, 32, 32), 1);
  Bytes ico = readBytes(path("a.ico"));
  ASSERT_EQ(ico.size(), 766u);  // 22 + 40 + 64 + 512 + 128
  EXPECT_EQ(dword(ico, 14), 744u);
  EXPECT_EQ(word(ico, 10), 1);
  EXPECT_EQ(word(ico, 22 + 14), 4);
  EXPECT_EQ(dword(ico, 22 + 20), 640u);
  int32_t colours = 0, width = 0, height = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* back = edicon_GetIconFromFile(file.c_str(), &colours, &readPalette, &width, &height);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(colours, 16);
  EXPECT_EQ(width, 32);
  EXPECT_EQ(height, 32);
  EXPECT_EQ(pixelsOf(back, 1, 32, 32), pixelsOf(image, 1, 32, 32));
  EXPECT_EQ(Bytes(readPalette, readPalette + 64), Bytes(palette, palette + 64));
}

TEST_F(ImageFiles, TwoColourIconIs326Bytes) {
  uint8_t* image = patterned(2, 1, 32, 32);
  std::u16string file = name("b.ico");
  ASSERT_EQ(edicon_SetIconToFile(file.c_str(), image, 2, palette, 32, 32), 1);
  Bytes ico = readBytes(path("b.ico"));
  ASSERT_EQ(ico.size(), 326u);  // 22 + 40 + 8 + 128 + 128
  EXPECT_EQ(dword(ico, 14), 304u);
  EXPECT_EQ(word(ico, 22 + 14), 1);
  int32_t colours = 0, width = 0, height = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* back = edicon_GetIconFromFile(file.c_str(), &colours, &readPalette, &width, &height);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(colours, 2);
  EXPECT_EQ(pixelsOf(back, 1, 32, 32), pixelsOf(image, 1, 32, 32));
}

TEST_F(ImageFiles, EightColourIconHasSixteenPaletteEntries) {
  uint8_t* image = patterned(8, 1, 16, 16);
  std::u16string file = name("c.ico");
  ASSERT_EQ(edicon_SetIconToFile(file.c_str(), image, 8, palette, 16, 16), 1);
  Bytes ico = readBytes(path("c.ico"));
  EXPECT_EQ(ico[8], 8);
  // Rows of 16 pixels: 8 bytes of colours, 4 of mask (padded from 2).
  EXPECT_EQ(ico.size(), 22u + 40 + 64 + 16 * 8 + 16 * 4);
  int32_t colours = 0, width = 0, height = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* back = edicon_GetIconFromFile(file.c_str(), &colours, &readPalette, &width, &height);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(colours, 8);
  EXPECT_EQ(paletteEntries(readPalette), 16u);
  EXPECT_EQ(pixelsOf(back, 1, 16, 16), pixelsOf(image, 1, 16, 16));
}

TEST_F(ImageFiles, NarrowMonochromeRowsArePadded) {
  uint8_t* image = patterned(2, 1, 16, 16);
  std::u16string file = name("d.ico");
  ASSERT_EQ(edicon_SetIconToFile(file.c_str(), image, 2, palette, 16, 16), 1);
  EXPECT_EQ(readBytes(path("d.ico")).size(), 22u + 40 + 8 + 16 * 4 + 16 * 4);
  int32_t colours = 0, width = 0, height = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* back = edicon_GetIconFromFile(file.c_str(), &colours, &readPalette, &width, &height);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(pixelsOf(back, 1, 16, 16), pixelsOf(image, 1, 16, 16));
}

TEST_F(ImageFiles, CursorKeepsItsHotSpot) {
  uint8_t* image = patterned(2, 1, 32, 32);
  std::u16string file = name("a.cur");
  ASSERT_EQ(edicon_SetCursorToFile(file.c_str(), image, 2, palette, 32, 32, 5, 4), 1);
  Bytes cur = readBytes(path("a.cur"));
  ASSERT_EQ(cur.size(), 326u);
  EXPECT_EQ(word(cur, 2), 2);
  EXPECT_EQ(word(cur, 10), 5);
  EXPECT_EQ(word(cur, 12), 4);
  int32_t colours = 0, width = 0, height = 0, x = 0, y = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* back = edicon_GetCursorFromFile(file.c_str(), &colours, &readPalette, &width, &height, &x, &y);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(colours, 2);
  EXPECT_EQ(pixelsOf(back, 1, 32, 32), pixelsOf(image, 1, 32, 32));
  EXPECT_EQ(edicon_GetIconFromFile(file.c_str(), &colours, &readPalette, &width, &height), nullptr);
}

TEST_F(ImageFiles, BitmapsOfEachDepth) {
  struct Case {
    int32_t colours, width, height;
    size_t fileSize;
  };
  // 10 x 2 at 2 colours: rows of 4 bytes, a 70-byte file; 9 pixels at 16
  // colours: rows of 8.
  for (const Case& c : {Case{2, 10, 2, 70}, Case{16, 9, 3, 54 + 64 + 24}, Case{256, 5, 2, 54 + 1024 + 16}}) {
    uint8_t* image = patterned(c.colours, bitmapMode, c.width, c.height);
    std::u16string file = name("a.bmp");
    ASSERT_EQ(edicon_SetBitMapToFile(file.c_str(), image, c.colours, palette, c.width, c.height), 1);
    Bytes bmp = readBytes(path("a.bmp"));
    ASSERT_EQ(bmp.size(), c.fileSize) << c.colours;
    EXPECT_EQ(dword(bmp, 2), c.fileSize);
    EXPECT_EQ(dword(bmp, 10), 54u + 4 * c.colours);
    EXPECT_EQ(dword(bmp, 34), c.fileSize - dword(bmp, 10));
    int32_t colours = 0, width = 0, height = 0;
    uint8_t* readPalette = nullptr;
    uint8_t* back = edicon_GetBitMapFromFile(file.c_str(), &colours, &readPalette, &width, &height);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(colours, c.colours);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(pixelsOf(back, bitmapMode, c.width, c.height), pixelsOf(image, bitmapMode, c.width, c.height));
    EXPECT_EQ(Bytes(readPalette, readPalette + 4 * c.colours), Bytes(palette, palette + 4 * c.colours));
  }
}

TEST_F(ImageFiles, ImageSizeFieldHoldsAll32Bits) {
  uint8_t* image = patterned(256, bitmapMode, 256, 257);
  ASSERT_EQ(edicon_SetBitMapToFile(name("big.bmp").c_str(), image, 256, palette, 256, 257), 1);
  Bytes bmp = readBytes(path("big.bmp"));
  EXPECT_EQ(dword(bmp, 34), 256u * 257u);
  EXPECT_EQ(dword(bmp, 2), bmp.size());
}

TEST_F(ImageFiles, ReadersRefuse) {
  int32_t colours = 0, width = 0, height = 0;
  uint8_t* readPalette = nullptr;
  uint8_t* image = patterned(2, bitmapMode, 65, 10);
  edicon_SetBitMapToFile(name("wide.bmp").c_str(), image, 2, palette, 65, 10);
  EXPECT_EQ(edicon_GetBitMapFromFile(name("wide.bmp").c_str(), &colours, &readPalette, &width, &height), nullptr);
  // A two-image icon.
  uint8_t* icon = patterned(2, 1, 32, 32);
  edicon_SetIconToFile(name("two.ico").c_str(), icon, 2, palette, 32, 32);
  Bytes two = readBytes(path("two.ico"));
  two[4] = 2;
  writeBytes(path("two.ico"), two);
  EXPECT_EQ(edicon_GetIconFromFile(name("two.ico").c_str(), &colours, &readPalette, &width, &height), nullptr);
  // Cut short, not a bitmap, deeper than 8 bits, missing.
  uint8_t* small = patterned(2, bitmapMode, 10, 2);
  edicon_SetBitMapToFile(name("ok.bmp").c_str(), small, 2, palette, 10, 2);
  Bytes one = readBytes(path("ok.bmp"));
  ASSERT_NE(edicon_GetBitMapFromFile(name("ok.bmp").c_str(), &colours, &readPalette, &width, &height), nullptr);
  writeBytes(path("cut.bmp"), Bytes(one.begin(), one.end() - 1));
  EXPECT_EQ(edicon_GetBitMapFromFile(name("cut.bmp").c_str(), &colours, &readPalette, &width, &height), nullptr);
  Bytes notBm = one;
  notBm[0] = 'X';
  writeBytes(path("x.bmp"), notBm);
  EXPECT_EQ(edicon_GetBitMapFromFile(name("x.bmp").c_str(), &colours, &readPalette, &width, &height), nullptr);
  Bytes deep = one;
  deep[28] = 24;
  writeBytes(path("deep.bmp"), deep);
  EXPECT_EQ(edicon_GetBitMapFromFile(name("deep.bmp").c_str(), &colours, &readPalette, &width, &height), nullptr);
  EXPECT_EQ(edicon_GetIconFromFile(name("none.ico").c_str(), &colours, &readPalette, &width, &height), nullptr);
  two.resize(100);
  two[4] = 1;
  writeBytes(path("short.ico"), two);
  EXPECT_EQ(edicon_GetIconFromFile(name("short.ico").c_str(), &colours, &readPalette, &width, &height), nullptr);
}

TEST_F(ImageFiles, WritersRefuseWhatTheFormatCannotHold) {
  uint8_t* image = patterned(16, 1, 8, 8);
  EXPECT_EQ(edicon_SetIconToFile(name("a.ico").c_str(), image, 4, palette, 8, 8), 0);
  EXPECT_EQ(edicon_SetCursorToFile(name("a.cur").c_str(), image, 16, palette, 8, 8, 0, 0), 0);
  EXPECT_EQ(edicon_SetBitMapToFile(name("a.bmp").c_str(), image, 8, palette, 8, 8), 0);
  EXPECT_EQ(edicon_SetIconToFile(name("a.ico").c_str(), image, 16, palette, 16, 16), 0);  // larger than the buffer
  EXPECT_EQ(edicon_SetIconToFile(name("folder/a.ico").c_str(), image, 16, palette, 8, 8), 0);
  EXPECT_FALSE(std::filesystem::exists(path("a.ico")));
  EXPECT_FALSE(std::filesystem::exists(path("a.bmp")));
}

}  // namespace
}  // namespace ZrkResource::testing

// Icon, cursor and bitmap entries from files, and the files made again from
// them by the reader.
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZrkResource::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

struct IcoImage {
  uint8_t width, height, colours;
  uint16_t planes, bitCount;
  Bytes data;
};

// An .ico file with the images one after another after the directory.
Bytes icoFile(const std::vector<IcoImage>& images) {
  Bytes file{0, 0, 1, 0, static_cast<uint8_t>(images.size()), 0};
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const IcoImage& i : images) {
    Bytes entry{i.width, i.height, i.colours, 0, static_cast<uint8_t>(i.planes), 0, static_cast<uint8_t>(i.bitCount), 0};
    uint32_t size = static_cast<uint32_t>(i.data.size());
    for (uint32_t v : {size, offset})
      for (int k = 0; k < 4; ++k) entry.push_back(static_cast<uint8_t>(v >> (8 * k)));
    file.insert(file.end(), entry.begin(), entry.end());
    offset += size;
  }
  for (const IcoImage& i : images) file.insert(file.end(), i.data.begin(), i.data.end());
  return file;
}

Bytes filled(size_t n, uint8_t start = 1) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(start + k);
  return b;
}

class ImageResources : public SessionTest {
 protected:
  std::u16string file(const std::string& fileName, const Bytes& bytes) {
    writeBytes(path(fileName), bytes);
    return name(fileName);
  }
  // A 32 x 32 16-colour icon of the editor: 766 bytes, 744 of them the image.
  std::u16string editorIcon(const std::string& fileName) {
    uint8_t* palette = nullptr;
    uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
    std::u16string icon = name(fileName);
    EXPECT_EQ(edicon_SetIconToFile(icon.c_str(), image, 16, palette, 32, 32), 1);
    return icon;
  }
};

TEST_F(ImageResources, SixteenColourIconGivesImage1AndA20ByteGroup) {
  std::u16string icon = editorIcon("a.ico");
  Bytes ico = readBytes(path("a.ico"));
  ASSERT_EQ(ico.size(), 766u);
  gen_icon(icon.c_str(), 7, nullptr);
  gen_manifestInfo("m");  // the group still comes last
  auto entries = written();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].header.type.ordinal, 3);
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[0].header.dataSize, 744u);
  EXPECT_EQ(entries[0].data, Bytes(ico.begin() + 22, ico.end()));
  EXPECT_EQ(entries[2].header.type.ordinal, 14);
  EXPECT_EQ(entries[2].header.name.ordinal, 7);
  EXPECT_EQ(entries[2].header.dataSize, 20u);
  EXPECT_EQ(entries[2].data, (Bytes{0, 0, 1, 0, 1, 0, 32, 32, 16, 0, 1, 0, 4, 0, 0xE8, 2, 0, 0, 1, 0}));
}

TEST_F(ImageResources, TwoImageGroupOf34BytesAndSizesRoundedUp) {
  std::u16string icon = file("two.ico", icoFile({{16, 16, 2, 0, 0, filled(10)}, {32, 32, 16, 0, 0, filled(12, 50)}}));
  gen_icon(icon.c_str(), 1, u"MAIN");
  auto entries = written();
  ASSERT_EQ(entries.size(), 3u);
  // 10 bytes rounded up to 12; the padding is what follows in the file.
  EXPECT_EQ(entries[0].header.dataSize, 12u);
  Bytes first = filled(10);
  first.push_back(50), first.push_back(51);
  EXPECT_EQ(entries[0].data, first);
  EXPECT_EQ(entries[1].header.name.ordinal, 2);
  EXPECT_EQ(entries[2].header.name.text, u"MAIN");
  EXPECT_EQ(entries[2].header.dataSize, 34u);
  EXPECT_EQ(dword(entries[2].data, 6 + 8), 10u);  // the group keeps the file's size
  EXPECT_EQ(word(entries[2].data, 6 + 6), 1);     // 2 colours: 1 bit
  EXPECT_EQ(word(entries[2].data, 20 + 6), 4);    // 16 colours: 4 bits
  // Two bytes of padding after the 34.
  EXPECT_EQ(readBytes(path("out.res")).size(), entries[2].header.dataStart() + 36);
}

TEST_F(ImageResources, IdsRunOnAcrossIconsAndGroupsComeInCallOrder) {
  std::u16string icon = file("one.ico", icoFile({{16, 16, 2, 0, 0, filled(8)}}));
  gen_icon(icon.c_str(), 20, nullptr);
  gen_icon(icon.c_str(), 21, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[1].header.name.ordinal, 2);
  EXPECT_EQ(entries[2].header.name.ordinal, 20);
  EXPECT_EQ(word(entries[2].data, 18), 1);
  EXPECT_EQ(entries[3].header.name.ordinal, 21);
  EXPECT_EQ(word(entries[3].data, 18), 2);
  // A second session numbers from 1 again.
  begin_resgen(res.c_str(), nullptr);
  gen_icon(icon.c_str(), 20, nullptr);
  entries = written();
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
}

TEST_F(ImageResources, BitCountsOfColourCountZeroComeFromTheFile) {
  Bytes header24(40, 0), header8(40, 0);
  header24[0] = 40, header24[14] = 24;
  header8[0] = 40, header8[14] = 8;
  std::u16string icon = file("deep.ico", icoFile({{32, 32, 0, 1, 8, filled(40)},
                                                  {32, 32, 0, 1, 32, filled(40)},
                                                  {0, 0, 0, 0, 0, header24},
                                                  {48, 48, 0, 0, 0, header8}}));
  gen_icon(icon.c_str(), 1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 5u);
  const Bytes& group = entries[4].data;
  for (auto [image, bits] : {std::pair{0, 8}, {1, 32}, {2, 24}, {3, 8}}) {
    EXPECT_EQ(word(group, 6 + 14 * image + 4), 1) << image;
    EXPECT_EQ(word(group, 6 + 14 * image + 6), bits) << image;
  }
}

TEST_F(ImageResources, UnsupportedColourCountStopsTheIconWithoutGroup) {
  std::u16string icon = file("odd.ico", icoFile({{16, 16, 2, 0, 0, filled(8)}, {16, 16, 3, 0, 0, filled(8)}}));
  gen_icon(icon.c_str(), 1, nullptr);
  std::u16string next = file("next.ico", icoFile({{16, 16, 2, 0, 0, filled(8)}}));
  gen_icon(next.c_str(), 2, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].header.name.ordinal, 2);  // the first icon's image 1 stays
  EXPECT_EQ(entries[2].header.type.ordinal, 14);
  EXPECT_EQ(entries[2].header.name.ordinal, 2);
}

TEST_F(ImageResources, IconErrors) {
  std::u16string missing = name("missing.ico");
  auto e = raisedBy([&] { gen_icon(missing.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code(), 6005u);
  EXPECT_EQ(e->description(), u"readIcoFileHead: cannot open file : '" + missing + u"'");

  Bytes damaged = icoFile({{16, 16, 2, 0, 0, filled(8)}, {16, 16, 2, 0, 0, filled(8)}});
  damaged.resize(damaged.size() - 1);  // the second image runs past the end
  std::u16string bad = file("bad.ico", damaged);
  e = raisedBy([&] { gen_icon(bad.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"gen_icon: invalid icon file : '" + bad + u"'");
  Bytes shortDirectory{0, 0, 1, 0, 9, 0, 1, 2};
  std::u16string cut = file("cut.ico", shortDirectory);
  EXPECT_TRUE(raisedBy([&] { gen_icon(cut.c_str(), 1, nullptr); }));
  std::u16string none = file("none.ico", Bytes{0, 0, 1, 0, 0, 0});
  gen_icon(none.c_str(), 1, nullptr);
  EXPECT_TRUE(written().empty());
}

TEST_F(ImageResources, CursorImageAndGroup) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(2, 1, 32, 32, &palette);
  std::u16string cursor = name("c.cur");
  ASSERT_EQ(edicon_SetCursorToFile(cursor.c_str(), image, 2, palette, 32, 32, 5, 4), 1);
  Bytes cur = readBytes(path("c.cur"));
  gen_cursor(cursor.c_str(), 30, nullptr);
  gen_cursor(cursor.c_str(), 31, u"ARROW");
  auto entries = written();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].header.type.ordinal, 1);
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[0].header.dataSize, 308u);
  Bytes data{5, 0, 4, 0};
  data.insert(data.end(), cur.begin() + 22, cur.end());
  EXPECT_EQ(entries[0].data, data);
  Bytes file = readBytes(path("out.res"));
  MemorySource out(file);
  EXPECT_EQ(out.u16(entries[0].header.start + 20), 0x1010);  // MemoryFlags
  EXPECT_EQ(entries[1].header.type.ordinal, 12);
  EXPECT_EQ(entries[1].header.name.ordinal, 30);
  EXPECT_EQ(entries[1].data, (Bytes{0, 0, 2, 0, 1, 0, 32, 0, 64, 0, 1, 0, 1, 0, 0x34, 1, 0, 0, 1, 0}));
  EXPECT_EQ(entries[2].header.name.ordinal, 2);
  EXPECT_EQ(entries[3].header.name.text, u"ARROW");
}

TEST_F(ImageResources, CursorErrorsComeAfterTheIdIsTaken) {
  std::u16string missing = name("missing.cur");
  auto e = raisedBy([&] { gen_cursor(missing.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"readHotSpot: file not open : '" + missing + u"'");
  std::u16string bad = file("bad.cur", Bytes(30, 0));
  e = raisedBy([&] { gen_cursor(bad.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"gen_cursor: invalid cursor file : '" + bad + u"'");
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(2, 1, 32, 32, &palette);
  std::u16string good = name("good.cur");
  edicon_SetCursorToFile(good.c_str(), image, 2, palette, 32, 32, 0, 0);
  gen_cursor(good.c_str(), 1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].header.name.ordinal, 3);
}

TEST_F(ImageResources, BitmapOf1078BytesGivesDataSize1064) {
  uint8_t* palette = nullptr;
  // 62 bytes of headers and palette, 254 rows of 4 bytes.
  uint8_t* image = edicon_NewImage(2, 29, 32, 254, &palette);
  std::u16string bitmap = name("b.bmp");
  ASSERT_EQ(edicon_SetBitMapToFile(bitmap.c_str(), image, 2, palette, 32, 254), 1);
  Bytes bmp = readBytes(path("b.bmp"));
  ASSERT_EQ(bmp.size(), 1078u);
  gen_bitmap(bitmap.c_str(), 9, nullptr);
  Bytes odd = bmp;
  odd.resize(1077);
  std::u16string oddBitmap = file("odd.bmp", odd);
  gen_bitmap(oddBitmap.c_str(), 10, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].header.type.ordinal, 2);
  EXPECT_EQ(entries[0].header.dataSize, 1064u);
  EXPECT_EQ(entries[0].data, Bytes(bmp.begin() + 14, bmp.end()));
  EXPECT_EQ(entries[1].header.dataSize, 1064u);  // 1063 and a zero byte
  EXPECT_EQ(entries[1].data.back(), 0);
}

TEST_F(ImageResources, BitmapErrors) {
  std::u16string missing = name("missing.bmp");
  auto e = raisedBy([&] { gen_bitmap(missing.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"getFileSize: file not open : '" + missing + u"'");
  std::u16string tiny = file("tiny.bmp", Bytes{'B', 'M', 0});
  e = raisedBy([&] { gen_bitmap(tiny.c_str(), 1, nullptr); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"gen_bitmap: invalid bitmap file : '" + tiny + u"'");
  EXPECT_TRUE(written().empty());
}

}  // namespace
}  // namespace ZrkResource::testing

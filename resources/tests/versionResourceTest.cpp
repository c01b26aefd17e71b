// Version, manifest and type library entries, and the build time patched in
// place.
#include "resources/tests/resTestSupport.h"
#include "resources/versionResource.h"
#include "resources/zrkResource.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZrkResource::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

Bytes filledTlb() { return {'M', 'S', 'F', 'T', 9}; }

const HEAD_VERSIONINFO head{0x00010002, 0x00030004, 0x00050006, 0x00070008, 1, 0x40004, 2, 0};

ListCell* blockList(std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> pairs,
                    uint32_t language = 0x0409, uint32_t codePage = 0x04B0) {
  ListBuilder pairList;
  for (auto [key, value] : pairs) {
    auto* pair = newRecord<versioninfo_pair>();
    *pair = {newString(key), newString(value)};
    pairList.appendPointer(pair);
  }
  auto* block = newRecord<versioninfo_block>();
  *block = {language, codePage, pairList.list()};
  return pointerList({block});
}

using VersionEntries = SessionTest;

TEST_F(VersionEntries, LengthsWithAThreeCharacterValue) {
  gen_versioninfo(&head, blockList({{u"CompanyName", u"Zar"}}));
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  const Bytes& d = entries[0].data;
  EXPECT_EQ(entries[0].header.type.ordinal, 16);
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[0].header.dataSize, 260u);
  EXPECT_EQ(word(d, 0), 260);
  EXPECT_EQ(word(d, 2), 52);
  EXPECT_EQ(dword(d, 40), 0xFEEF04BDu);
  EXPECT_EQ(dword(d, 48), 0x00010002u);
  EXPECT_EQ(dword(d, 64), 0x3Fu);
  EXPECT_EQ(dword(d, 72), 0x40004u);
  EXPECT_EQ(word(d, 92), 100);   // string file information
  EXPECT_EQ(word(d, 128), 64);   // string table
  EXPECT_EQ(word(d, 134), '0'); EXPECT_EQ(word(d, 136), '4'); EXPECT_EQ(word(d, 146), 'b');
  EXPECT_EQ(word(d, 152), 40);   // the string
  EXPECT_EQ(word(d, 154), 4);    // 3 characters and the terminator
  EXPECT_EQ(word(d, 192), 68);   // variable file information
  EXPECT_EQ(word(d, 224), 36);   // translation
  EXPECT_EQ(word(d, 226), 4);
  EXPECT_EQ(dword(d, 256), 0x04B00409u);
}

TEST_F(VersionEntries, LengthsWithATwoCharacterValue) {
  gen_versioninfo(&head, blockList({{u"CompanyName", u"Za"}}));
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  const Bytes& d = entries[0].data;
  EXPECT_EQ(word(d, 0), 260);
  EXPECT_EQ(word(d, 92), 98);
  EXPECT_EQ(word(d, 128), 62);
  EXPECT_EQ(word(d, 152), 38);
  EXPECT_EQ(word(d, 190), 0);  // the padding after the value
  EXPECT_EQ(word(d, 192), 68);
}

TEST_F(VersionEntries, SeveralBlocksAndNoBlocks) {
  gen_versioninfo(&head, emptyList);
  ListCell* blocks = blockList({{u"A", u"1"}, {u"Bb", u""}});
  blocks->tail = blockList({}, 0x0407, 0x04E4);
  gen_versioninfo(&head, blocks);
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  const Bytes& d = entries[0].data;
  // Strings "A" = "1" (6 + 4 and 2 of key padding + 4 = 16) and "Bb" = ""
  // (6 + 6 + 2 = 14, then 2 of padding): tables of 24 + 16 + 14 and 24.
  EXPECT_EQ(word(d, 128), 54);
  EXPECT_EQ(word(d, 92), 36 + 56 + 24);
  size_t varInfo = 92 + 36 + 56 + 24;
  EXPECT_EQ(word(d, varInfo), 72);
  EXPECT_EQ(dword(d, varInfo + 64), 0x04B00409u);
  EXPECT_EQ(dword(d, varInfo + 68), 0x04E40407u);
  EXPECT_EQ(word(d, 0), varInfo + 72);
}

TEST_F(VersionEntries, ManifestOfFiveCharacters) {
  gen_manifestInfo("<x/>\n");
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].header.type.ordinal, 24);
  EXPECT_EQ(entries[0].header.dataSize, 5u);
  EXPECT_EQ(readBytes(path("out.res")).size(), 32u + 32u + 8u);
}

TEST_F(VersionEntries, TypeLibraryIsNamedByTextAndPadded) {
  writeBytes(path("a.tlb"), filledTlb());
  gen_typelibinfo(name("a.tlb").c_str());
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].header.headerSize, 44u);
  EXPECT_EQ(entries[0].header.type.text, u"TYPELIB");
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[0].header.dataSize, 8u);
  EXPECT_EQ(entries[0].data, (Bytes{'M', 'S', 'F', 'T', 9, 0, 0, 0}));
}

TEST_F(VersionEntries, MissingTypeLibraryRaises) {
  std::u16string missing = name("none.tlb");
  auto e = raisedBy([&] { gen_typelibinfo(missing.c_str()); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"getFileSize: file not open : '" + missing + u"'");
}

class TimeInfo : public ResFileTest {
 protected:
  void write(std::u16string_view value) {
    begin_resgen(res.c_str(), nullptr);
    gen_versioninfo(&head, blockList({{u"Time of the build", value}, {u"Other", u"x"}}));
    end_resgen();
  }
  std::u16string firstValue() {
    ListCell* codes = nullptr;
    ListCell* names = nullptr;
    int status = 0;
    res_get_types(res.c_str(), &codes, &names, &status);
    HEAD_VERSIONINFO h{};
    ListCell* blocks = nullptr;
    res_get_versioninfo(1, &h, &blocks);
    auto* block = static_cast<const versioninfo_block*>(blocks->head);
    return static_cast<const versioninfo_pair*>(block->pairs->head)->value;
  }
};

TEST_F(TimeInfo, ReplacedInPlaceAndCutWhenLonger) {
  write(u"2000-01-01 00:00");
  Bytes before = readBytes(path("out.res"));
  EXPECT_EQ(update_timeinfo(res.c_str(), u"Time of the build", u"2024-12-31 23:59"), 1);
  EXPECT_EQ(firstValue(), u"2024-12-31 23:59");
  EXPECT_EQ(update_timeinfo(res.c_str(), u"Time of the build", u"2025-01-01 00:00:00 and more"), 1);
  EXPECT_EQ(firstValue(), u"2025-01-01 00:00");
  EXPECT_EQ(update_timeinfo(res.c_str(), u"Time of the build", u"short"), 1);
  EXPECT_EQ(firstValue(), u"short");
  Bytes after = readBytes(path("out.res"));
  ASSERT_EQ(after.size(), before.size());
  // Only the value's 34 bytes changed.
  size_t differ = 0;
  for (size_t k = 0; k < after.size(); ++k) differ += after[k] != before[k];
  EXPECT_LE(differ, 34u);
}

TEST_F(TimeInfo, OtherFilesAreLeftAlone) {
  write(u"t");
  EXPECT_EQ(update_timeinfo(res.c_str(), u"Time", u"x"), 0);  // another key
  begin_resgen(res.c_str(), nullptr);
  gen_manifestInfo("first is no version");
  gen_versioninfo(&head, blockList({{u"Time of the build", u"t"}}));
  end_resgen();
  Bytes before = readBytes(path("out.res"));
  EXPECT_EQ(update_timeinfo(res.c_str(), u"Time of the build", u"x"), 0);
  EXPECT_EQ(readBytes(path("out.res")), before);
  EXPECT_EQ(update_timeinfo(name("missing.res").c_str(), u"Time of the build", u"x"), 0);
}

TEST_F(TimeInfo, LengthsThatRunPastTheEntryChangeNothing) {
  write(u"2000");
  Bytes file = readBytes(path("out.res"));
  // The first string's wLength, then its value length, made to reach past
  // the version entry.
  for (auto [at, value] : {std::pair<size_t, uint16_t>{216, 0xFFF0}, {218, 0x7FF0}, {218, 0}}) {
    Bytes broken = file;
    broken[at] = value & 0xFF, broken[at + 1] = value >> 8;
    writeBytes(path("out.res"), broken);
    EXPECT_EQ(update_timeinfo(res.c_str(), u"Time of the build", u"x"), 0) << at;
    EXPECT_EQ(readBytes(path("out.res")), broken);
  }
}

}  // namespace
}  // namespace ZrkResource::testing

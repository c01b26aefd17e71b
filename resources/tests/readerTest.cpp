// The reader over .res files this library writes: the listing, and each
// kind of resource read back.
#include <cstring>
#include <filesystem>
#include <functional>

#include "foundation/ustring.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZrkResource::testing {
namespace {

using ZRK::Kernel::testing::raisedBy;

class Reader : public SessionTest {
 protected:
  struct Listed {
    std::vector<intptr_t> codes;
    std::vector<std::u16string> names;
    int status;
  };
  Listed list(const std::u16string& file) {
    ListCell* codes = nullptr;
    ListCell* names = nullptr;
    int status = -1;
    res_get_types(file.c_str(), &codes, &names, &status);
    return {integersOf(codes), stringsOf(names), status};
  }
  Listed listRes() {
    end_resgen();
    return list(res);
  }
};

TEST_F(Reader, IconGroupsNameTheirFirstImage) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  std::u16string icon = name("a.ico");
  edicon_SetIconToFile(icon.c_str(), image, 16, palette, 32, 32);
  gen_icon(icon.c_str(), 7, nullptr);
  gen_icon(icon.c_str(), 8, u"MAIN");
  Listed listed = listRes();
  EXPECT_EQ(listed.codes, (std::vector<intptr_t>{3, 101, 3, 102}));
  EXPECT_EQ(listed.names, (std::vector<std::u16string>{u"", u"7", u"", u"MAIN"}));
  EXPECT_EQ(listed.status, 0);
}

TEST_F(Reader, TextNamesGetSequenceNumbers) {
  gen_dialog(pointerList({dialog(5, emptyList, u"first")}), 1, u"ABOUT");
  gen_menu(dynMenu(emptyList), 300, nullptr);
  gen_dialog(pointerList({dialog(5, emptyList, u"second")}), 1, u"OTHER");
  gen_manifestInfo("m");
  Listed listed = listRes();
  EXPECT_EQ(listed.codes, (std::vector<intptr_t>{5, 101, 4, 400, 5, 102, 99, 101}));
  EXPECT_EQ(listed.names, (std::vector<std::u16string>{u"", u"ABOUT", u"", u"", u"", u"OTHER", u"", u""}));
  auto* second = static_cast<const windef_dlg*>(res_get_dialog(2)->head);
  EXPECT_EQ(std::u16string(second->wdef->title), u"second");
}

TEST_F(Reader, ExtensionsAndMissingFiles) {
  end_resgen();
  std::filesystem::copy_file(path("out.res"), path("same.Res"));
  std::filesystem::copy_file(path("out.res"), path("same.RES"));
  EXPECT_EQ(list(name("same.Res")).codes.size(), 0u);
  EXPECT_EQ(list(name("same.Res")).status, 0);
  EXPECT_EQ(list(name("same.RES")).status, 0);
  EXPECT_EQ(list(name("missing.res")).status, 2);
  EXPECT_EQ(list(name("missing.dll")).status, 2);
  EXPECT_EQ(list(name("out.rc")).status, 0);
}

TEST_F(Reader, StringBlockRunsFromTheHighestId) {
  gen_strings(stringList({u"seventeen", u"twenty", u"one"}), intList({17, 20, 1}));
  Listed listed = listRes();
  EXPECT_EQ(listed.codes, (std::vector<intptr_t>{6, 101, 6, 102}));
  ListCell* strings = nullptr;
  ListCell* ids = nullptr;
  res_get_str(2, &strings, &ids);
  EXPECT_EQ(integersOf(ids), (std::vector<intptr_t>{20, 17}));
  EXPECT_EQ(stringsOf(strings), (std::vector<std::u16string>{u"twenty", u"seventeen"}));
  res_get_str(3, &strings, &ids);
  EXPECT_EQ(strings, emptyList);
}

TEST_F(Reader, VersionReadsBackWithOrWithoutPadding) {
  const HEAD_VERSIONINFO head{1, 2, 3, 4, 5, 6, 7, 8};
  ListBuilder pairs;
  for (auto [key, value] : {std::pair{u"CompanyName", u"Za"}, {u"FileVersion", u"1.0.3"}, {u"Empty", u""}}) {
    auto* pair = newRecord<versioninfo_pair>();
    *pair = {newString(key), newString(value)};
    pairs.appendPointer(pair);
  }
  auto* block = newRecord<versioninfo_block>();
  *block = {0x0407, 0x04E4, pairs.list()};
  gen_versioninfo(&head, pointerList({block}));
  listRes();
  HEAD_VERSIONINFO read{};
  ListCell* blocks = nullptr;
  res_get_versioninfo(1, &read, &blocks);
  EXPECT_EQ(std::memcmp(&read, &head, sizeof head), 0);
  ASSERT_EQ(listLength(blocks), 1u);
  auto* back = static_cast<const versioninfo_block*>(blocks->head);
  EXPECT_EQ(back->language, 0x0407u);
  EXPECT_EQ(back->codePage, 0x04E4u);
  std::vector<std::u16string> texts;
  forEachHead(back->pairs, [&](const void* p) {
    texts.emplace_back(static_cast<const versioninfo_pair*>(p)->key);
    texts.emplace_back(static_cast<const versioninfo_pair*>(p)->value);
  });
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"CompanyName", u"Za", u"FileVersion", u"1.0.3", u"Empty", u""}));
  res_get_versioninfo(2, &read, &blocks);
  EXPECT_EQ(blocks, emptyList);
  EXPECT_EQ(read.fileVersionMS, 0u);
}

TEST_F(Reader, MenuReadsBackWithItsRightJustifiedItem) {
  ListCell* file = pointerList({txtItem(10, u"&Open"), plainItem(menuItemKind::separator),
                                txtItem(11, u"E&xit", emptyList, 0, menuState::checked)});
  gen_menu(dynMenu(pointerList({txtItem(0, u"&File", file), txtItem(12, u"|&Help", emptyList, 1,
                                                                      menuState::rightJustified)})),
           3, nullptr);
  listRes();
  menu_struct* menu = res_get_menu(3);
  EXPECT_EQ(menu->kind, menuKind::dynMenu);
  ASSERT_EQ(listLength(menu->items), 2u);
  auto* fileItem = static_cast<const menu_txt*>(menu->items->head);
  EXPECT_EQ(std::u16string(fileItem->text), u"&File");
  ASSERT_EQ(listLength(fileItem->submenu), 3u);
  auto* exit = static_cast<const menu_txt*>(fileItem->submenu->tail->tail->head);
  EXPECT_EQ(exit->commandId, 11);
  EXPECT_EQ(exit->enabled, 0);
  EXPECT_EQ(exit->state, menuState::checked);
  auto* help = static_cast<const menu_txt*>(menu->items->tail->head);
  EXPECT_EQ(std::u16string(help->text), u"|&Help");
  EXPECT_EQ(help->commandId, 12);
  EXPECT_EQ(help->state, menuState::rightJustified);
  EXPECT_EQ(res_get_menu(4)->kind, menuKind::noMenu);
}

TEST_F(Reader, IconCursorAndBitmapFilesComeBackWhole) {
  uint8_t* palette = nullptr;
  uint8_t* image = edicon_NewImage(16, 1, 32, 32, &palette);
  edicon_SetNumColor(image, 1, 3, 4, 32, 32, 0, 9);
  std::u16string icon = name("a.ico");
  edicon_SetIconToFile(icon.c_str(), image, 16, palette, 32, 32);
  uint8_t* twoColours = nullptr;
  uint8_t* arrow = edicon_NewImage(2, 1, 32, 32, &twoColours);
  std::u16string cursor = name("a.cur");
  edicon_SetCursorToFile(cursor.c_str(), arrow, 2, twoColours, 32, 32, 5, 4);
  uint8_t* colours = nullptr;
  uint8_t* picture = edicon_NewImage(256, 29, 256, 256, &colours);  // a file above 64 KiB
  std::u16string bitmap = name("a.bmp");
  edicon_SetBitMapToFile(bitmap.c_str(), picture, 256, colours, 256, 256);
  gen_icon(icon.c_str(), 1, nullptr);
  gen_cursor(cursor.c_str(), 1, nullptr);
  gen_bitmap(bitmap.c_str(), 1, nullptr);
  listRes();

  uint32_t size = 0;
  uint8_t* ico = res_get_icon(&size, 1);
  // The reader's directory entry has planes 0; the rest is the file.
  Bytes original = readBytes(path("a.ico"));
  original[10] = 0;
  ASSERT_EQ(size, 766u);
  EXPECT_EQ(Bytes(ico, ico + size), original);

  // The reader's cursor entry has colour count 0; the hot spot (5, 4) is kept.
  uint8_t* cur = res_get_cursor(&size, 1);
  Bytes originalCursor = readBytes(path("a.cur"));
  originalCursor[8] = 0;
  ASSERT_EQ(size, 326u);
  EXPECT_EQ(Bytes(cur, cur + size), originalCursor);

  uint8_t* bmp = res_get_bitmap(&size, 1);
  Bytes bmpFile = readBytes(path("a.bmp"));
  ASSERT_EQ(bmpFile.size(), 66614u);
  ASSERT_EQ(size, 66614u);
  EXPECT_EQ(Bytes(bmp, bmp + size), bmpFile);
  EXPECT_EQ(res_get_write_bitmap(name("back.bmp").c_str(), 1), 1);
  EXPECT_EQ(readBytes(path("back.bmp")), bmpFile);

  EXPECT_EQ(res_get_icon(&size, 2), nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(res_get_cursor(&size, 2), nullptr);
  EXPECT_EQ(res_get_bitmap(&size, 2), nullptr);
  EXPECT_EQ(res_get_write_bitmap(name("none.bmp").c_str(), 2), 0);
}

TEST_F(Reader, OldBitmapHeaderGivesErrorOfSizeZero) {
  Bytes core{'B', 'M', 30, 0, 0, 0, 0, 0, 0, 0, 26, 0, 0, 0, 12, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0};
  writeBytes(path("core.bmp"), core);
  gen_bitmap(name("core.bmp").c_str(), 5, nullptr);
  listRes();
  uint32_t size = 99;
  uint8_t* error = res_get_bitmap(&size, 5);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(error)), u"Error");
  EXPECT_EQ(res_get_write_bitmap(name("core-out.bmp").c_str(), 5), 0);
}

TEST_F(Reader, ReadersRaiseWhenTheFileIsGone) {
  gen_manifestInfo("m");
  listRes();
  std::filesystem::remove(path("out.res"));
  uint32_t size = 0;
  ListCell* a = nullptr;
  ListCell* b = nullptr;
  HEAD_VERSIONINFO head{};
  const std::pair<std::function<void()>, std::u16string> readers[] = {
      {[&] { res_get_versioninfo(1, &head, &a); }, u"res_get_versioninfo"},
      {[&] { res_get_str(1, &a, &b); }, u"res_get_str"},
      {[&] { res_get_dialog(1); }, u"res_get_dialog"},
      {[&] { res_get_menu(1); }, u"res_get_menu"},
      {[&] { res_get_icon(&size, 1); }, u"res_get_icon"},
      {[&] { res_get_cursor(&size, 1); }, u"res_get_cursor"},
      {[&] { res_get_bitmap(&size, 1); }, u"res_get_bitmap"},
  };
  for (const auto& [read, operation] : readers) {
    auto e = raisedBy(read);
    ASSERT_TRUE(e) << zrk::toUtf8Lossy(operation);
    EXPECT_EQ(e->code(), 6005u);
    EXPECT_EQ(e->description(), operation + u": cannot load file");
  }
  auto e = raisedBy([&] { res_get_write_bitmap(name("x.bmp").c_str(), 1); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"res_get_write_bitmap: cannot load file");
}

TEST_F(Reader, DamagedFilesListWhatComesBeforeTheDamage) {
  gen_manifestInfo("one");
  gen_manifestInfo("two");
  end_resgen();
  Bytes file = readBytes(path("out.res"));
  Bytes cut(file.begin(), file.end() - 4);
  writeBytes(path("cut.res"), cut);
  EXPECT_EQ(list(name("cut.res")).codes, (std::vector<intptr_t>{99, 101}));
  Bytes noLead = file;
  noLead[4] = 0x24;  // the first header is not the empty entry
  writeBytes(path("nolead.res"), noLead);
  EXPECT_TRUE(list(name("nolead.res")).codes.empty());
  Bytes huge = file;
  huge[32] = 0xF0, huge[33] = 0xFF, huge[34] = 0xFF, huge[35] = 0x7F;  // DataSize past the end
  writeBytes(path("huge.res"), huge);
  EXPECT_TRUE(list(name("huge.res")).codes.empty());
}

}  // namespace
}  // namespace ZrkResource::testing

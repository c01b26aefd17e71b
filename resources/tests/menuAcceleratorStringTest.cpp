// Menu templates, accelerator tables and string table blocks.
#include "resources/acceleratorTable.h"
#include "resources/tests/resTestSupport.h"
#include "resources/zrkResource.h"

namespace ZrkResource::testing {
namespace {

using EntryWriters = SessionTest;

Bytes text(std::u16string_view s) {
  Bytes b;
  for (char16_t c : s) b.push_back(c & 0xFF), b.push_back(c >> 8);
  b.push_back(0), b.push_back(0);
  return b;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

TEST_F(EntryWriters, EmptyMenuIsTheFourByteHeader) {
  gen_menu(dynMenu(emptyList), 1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].header.type.ordinal, 4);
  EXPECT_EQ(entries[0].header.dataSize, 4u);
  EXPECT_EQ(entries[0].data, (Bytes{0, 0, 0, 0}));
}

TEST_F(EntryWriters, LoneTopLevelCommandHasFlags0480) {
  gen_menu(dynMenu(pointerList({txtItem(100, u"Go")})), 1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].data, concat({{0, 0, 0, 0, 0x80, 0x04, 100, 0}, text(u"Go")}));
  EXPECT_EQ(entries[0].header.dataSize, 14u);  // exact: the padding follows uncounted
}

TEST_F(EntryWriters, SubmenuWithOneSeparator) {
  gen_menu(dynMenu(pointerList({txtItem(0, u"F", pointerList({plainItem(menuItemKind::separator)}))})), 1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].data, concat({{0, 0, 0, 0, 0x90, 0x00}, text(u"F"), {0x80, 0, 0, 0, 0, 0}}));
}

TEST_F(EntryWriters, ItemFlagsAndLeftOutItems) {
  ListCell* file = pointerList({txtItem(1, u"a", emptyList, 0), txtItem(2, u"b", emptyList, 1, menuState::checked),
                                plainItem(menuItemKind::ownerdraw), plainItem(menuItemKind::menuBreak)});
  gen_menu(dynMenu(pointerList({txtItem(0, u"F", file), txtItem(3, u"|H", emptyList, 1, menuState::rightJustified),
                                plainItem(menuItemKind::menuBreak)})),
           1, nullptr);
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  // The owner-draw and break items are left out: "b" is the last of its
  // level, "H" (stored without its '|') the last of the top level.
  EXPECT_EQ(entries[0].data, concat({{0, 0, 0, 0, 0x10, 0x00}, text(u"F"), {0x03, 0x00, 1, 0}, text(u"a"),
                                     {0x88, 0x00, 2, 0}, text(u"b"), {0xA0, 0x44, 3, 0}, text(u"H")}));
}

TEST_F(EntryWriters, OtherMenuKindsWriteNothing) {
  menu_struct* res = dynMenu(emptyList);
  res->kind = menuKind::resMenu;
  gen_menu(res, 1, nullptr);
  res->kind = menuKind::noMenu;
  gen_menu(res, 1, nullptr);
  EXPECT_TRUE(written().empty());
}

TEST(AcceleratorKeys, NamedKeysCharactersAndOthers) {
  const std::pair<int32_t, uint16_t> cases[] = {
      {301, 0x26}, {302, 0x28}, {303, 0x27}, {304, 0x25}, {305, 0x21}, {306, 0x22}, {309, 0x24},
      {310, 0x23}, {312, 0x2D}, {315, 0x08}, {316, 0x2F}, {317, 0x0C}, {318, 0x2E}, {0x10041, 0x41},
      {0x10000 + 'z', 'z'}, {307, 307}, {308, 308}, {311, 311}, {313, 313}, {314, 314}, {0x70, 0x70}};
  for (auto [gui, vk] : cases) EXPECT_EQ(virtualKey(gui), vk) << gui;
}

TEST_F(EntryWriters, CtrlShiftInsertAndTheLastRecord) {
  gen_accel(5, intList({3, 4, 0}), intList({312, 0x10041, 318}), intList({0x12345, 2, 3}));
  gen_accel(6, intList({3}), intList({312}), intList({9}));
  auto entries = written();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].header.type.ordinal, 9);
  EXPECT_EQ(entries[0].header.name.ordinal, 5);
  EXPECT_EQ(entries[0].header.dataSize, 24u);
  EXPECT_EQ(entries[0].data, (Bytes{0x0D, 0, 0x2D, 0, 0x45, 0x23, 0, 0,  //
                                    0x11, 0, 0x41, 0, 2, 0, 0, 0,         //
                                    0x81, 0, 0x2E, 0, 3, 0, 0, 0}));
  EXPECT_EQ(entries[1].data, (Bytes{0x8D, 0, 0x2D, 0, 9, 0, 0, 0}));
}

TEST_F(EntryWriters, AcceleratorListsEmptyOrUnequalWriteNothing) {
  gen_accel(1, emptyList, emptyList, emptyList);
  gen_accel(1, intList({0, 0}), intList({1, 2}), intList({1}));
  EXPECT_TRUE(written().empty());
}

TEST_F(EntryWriters, StringIds1And2And17GiveTwoBlocks) {
  gen_strings(stringList({u"c", u"a", u"b"}), intList({17, 1, 2}));
  auto entries = written();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].header.type.ordinal, 6);
  EXPECT_EQ(entries[0].header.name.ordinal, 1);
  EXPECT_EQ(entries[0].header.dataSize, 36u);
  Bytes first(32, 0);
  first[2] = 1, first[4] = 'a', first[6] = 1, first[8] = 'b';
  first.resize(36, 0);
  EXPECT_EQ(entries[0].data, first);
  EXPECT_EQ(entries[1].header.name.ordinal, 2);
  EXPECT_EQ(entries[1].header.dataSize, 34u);
  EXPECT_EQ(word(entries[1].data, 2), 1);
  EXPECT_EQ(word(entries[1].data, 4), 'c');
  // The second block is followed by 2 bytes of padding before the end.
  EXPECT_EQ(readBytes(path("out.res")).size(), entries[1].header.dataStart() + 36);
}

TEST_F(EntryWriters, Id16AloneIsSlot0OfBlock2) {
  gen_strings(stringList({u"x"}), intList({16}));
  auto entries = written();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].header.name.ordinal, 2);
  EXPECT_EQ(word(entries[0].data, 0), 1);
  EXPECT_EQ(word(entries[0].data, 2), 'x');
}

TEST_F(EntryWriters, StringListsThatCannotBeBlocksWriteNothing) {
  gen_strings(emptyList, emptyList);
  gen_strings(stringList({u"a", u"b"}), intList({3, 3}));
  gen_strings(stringList({u"a", u"b"}), intList({3}));
  gen_strings(stringList({u"a"}), intList({3, 4}));
  EXPECT_TRUE(written().empty());
}

}  // namespace
}  // namespace ZrkResource::testing

// Name indexes (DYNSPACE): the stored image, lookups, order, deletion.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/dynSpace.h"
#include "runtime/chainDB/tests/databaseFixture.h"

namespace chainDB::testing {
namespace {

using chainDB_Common::DYNSPACE;

std::vector<uint32_t> words(const DYNSPACE& space) {
  std::vector<uint32_t> w;
  for (size_t i = 0; i + 4 <= space.image().size(); i += 4) w.push_back(getU32(space.image().data() + i));
  return w;
}

void insert(DYNSPACE& space, std::u16string_view name, uint32_t value) {
  auto found = space.find(name);
  ASSERT_FALSE(found.value);
  space.insert(found.hook, name, value);
}

TEST(NameIndex, StoredImageOfBothLayouts) {
  DYNSPACE wide(Layout::wide);
  EXPECT_EQ(words(wide), (std::vector<uint32_t>{16, 16, 64, 0}));
  insert(wide, u"b", 7);
  insert(wide, u"a", 9);
  // Grown to 16 + 64 bytes; nodes at 16 and 32, each padded to 4 bytes.
  EXPECT_EQ(words(wide), (std::vector<uint32_t>{80, 48, 64, 16,  //
                                                32, 0, 7, 'b',     //
                                                0, 0, 9, 'a',      //
                                                0, 0, 0, 0, 0, 0, 0, 0}));
  DYNSPACE narrow(Layout::narrow);
  insert(narrow, u"abcd", 1);
  std::vector<uint32_t> w = words(narrow);
  EXPECT_EQ(w[1], 16u + 12 + 8);  // "abcd", terminator, padding
  EXPECT_EQ(w[7], uint32_t{'a' | 'b' << 8 | 'c' << 16 | 'd' << 24});
}

TEST(NameIndex, LookupAndOrderFollowTheCollation) {
  DYNSPACE space(Layout::wide);
  std::vector<std::u16string> names = {u"mid", u"B", u"b", u"a1", u"zeta", u"A", u"a-b", u"\u00e9t\u00e9"};
  for (uint32_t i = 0; i < names.size(); ++i) insert(space, names[i], i);
  for (uint32_t i = 0; i < names.size(); ++i) EXPECT_EQ(chainDB_Common::HASH_DynLookup(space, names[i]), int32_t(i));
  EXPECT_EQ(chainDB_Common::HASH_DynLookup(space, u"absent"), -1);
  std::vector<std::u16string> ordered;
  for (const auto& e : space.inOrder()) ordered.push_back(e.name);
  EXPECT_EQ(ordered, (std::vector<std::u16string>{u"A", u"a-b", u"a1", u"b", u"B", u"mid", u"zeta", u"\u00e9t\u00e9"}));
}

TEST(NameIndex, DeletionRebuildsFromTheRemainingNames) {
  DYNSPACE space(Layout::narrow, 32);
  for (uint32_t i = 0; i < 15; ++i) insert(space, std::u16string(1, char16_t(u'a' + i)), i);  // a list, 15 deep
  chainDB_Common::HASH_DynDelKey(space, u"c");
  chainDB_Common::HASH_DynDelKey(space, u"never");
  EXPECT_EQ(space.step(), 32u);
  EXPECT_EQ(chainDB_Common::HASH_DynLookup(space, u"c"), -1);
  std::vector<std::u16string> ordered;
  for (const auto& e : space.inOrder()) {
    ordered.push_back(e.name);
    EXPECT_EQ(chainDB_Common::HASH_DynLookup(space, e.name), int32_t(e.name[0] - u'a'));
  }
  EXPECT_EQ(ordered.size(), 14u);
  EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));
  // Inserted by halving: the middle name is the new root, and no path is
  // longer than a balanced tree's.
  auto root = space.preOrder().front();
  EXPECT_EQ(root.name, u"i");
}

TEST(NameIndex, LongSortedRunsNeedNoDeepStack) {
  DYNSPACE space(Layout::wide);
  std::vector<std::u16string> names;
  for (uint32_t i = 0; i < 3000; ++i) {
    std::string text = std::to_string(100000 + i);
    names.emplace_back(text.begin(), text.end());
  }
  for (uint32_t i = 0; i < names.size(); ++i) {
    auto found = space.find(names[i]);
    space.insert(found.hook, names[i], i);
  }
  EXPECT_EQ(space.inOrder().size(), names.size());
  chainDB_Common::HASH_DynDelKey(space, names[0]);
  EXPECT_EQ(space.inOrder().size(), names.size() - 1);
}

TEST(NameIndex, StoredImagesAreChecked) {
  DYNSPACE space(Layout::wide);
  insert(space, u"name", 1);
  auto image = [&](uint32_t offset, uint32_t value) {
    std::vector<uint8_t> bytes(space.image().begin(), space.image().end());
    putU32(&bytes[offset], value);
    return bytes;
  };
  std::vector<uint8_t> pristine(space.image().begin(), space.image().end());
  EXPECT_NO_THROW(DYNSPACE::fromImage(pristine, Layout::wide));
  struct Case {
    uint32_t offset, value;
  } cases[] = {{0, 79}, {4, 8}, {4, 81}, {8, 0}, {12, 4}, {12, 60}};
  for (const Case& c : cases) {
    EXPECT_EQ(raisedCode([&] { DYNSPACE::fromImage(image(c.offset, c.value), Layout::wide); }), chainDB_InvalidRefVal)
        << c.offset;
  }
  // A name without its terminator inside the used bytes.
  auto unterminated = DYNSPACE::fromImage(image(4, 16 + 12 + 4), Layout::wide);
  EXPECT_EQ(raisedCode([&] { unterminated.find(u"x"); }), chainDB_InvalidRefVal);
}

}  // namespace
}  // namespace chainDB::testing

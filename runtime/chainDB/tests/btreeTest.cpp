// B+trees: creation, node sizes, splits, duplicates, cursors, selectors and
// the errors of their checks.
#include <gtest/gtest.h>

#include <set>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

struct Setting {
  Kind kind;
  Layout layout;
};

class Btrees : public ::testing::TestWithParam<Setting> {
 protected:
  void SetUp() override { db = FILEDESCR::Create(files.name(), GetParam().kind, GetParam().layout); }

  // (key, reference) of every entry, first to last; and the same backwards.
  std::vector<std::pair<std::u16string, Ref>> entries(SelectorId s) {
    std::vector<std::pair<std::u16string, Ref>> all, backwards;
    for (auto r = KeyFirst(*db, s); r; r = KeyNext(*db, s)) {
      auto current = KeyCurrent(*db, s);
      EXPECT_EQ(current->ref, *r);
      all.emplace_back(current->key, *r);
    }
    for (auto r = KeyLast(*db, s); r; r = KeyPrev(*db, s)) backwards.insert(backwards.begin(), {KeyCurrent(*db, s)->key, *r});
    EXPECT_EQ(all, backwards);
    return all;
  }
  bool walkClean() { return invariantWalk(*db, GetParam().kind == Kind::memory).empty(); }

  DatabaseFiles files;
  std::unique_ptr<FILEDESCR> db;
};

using Entries = std::vector<std::pair<std::u16string, Ref>>;

TEST_P(Btrees, KeyLength15IsTakenAs16AndSizesTheNodes) {
  SelectorId s = BtCreate6(*db, u"t", 15, 1, false);
  BtreeStatistics st = BtStatistics(*db, s);
  EXPECT_EQ(st.keyLength, 16u);
  EXPECT_EQ(st.order, 1u);
  EXPECT_EQ(st.depth, 0u);
  // Key size 17 characters; memory rounds it up to 18 (wide) or 20 (narrow).
  uint32_t expected = GetParam().layout == Layout::wide ? (GetParam().kind == Kind::file ? 92 : 96)
                                                        : (GetParam().kind == Kind::file ? 58 : 64);
  EXPECT_EQ(st.nodeSize, expected);
}

TEST_P(Btrees, ThirdKeySplitsTheRootOfAnOrder1Tree) {
  SelectorId s = BtCreate6(*db, u"t", 15, 1, false);
  KeyInsert(*db, s, u"1", 10);
  KeyInsert(*db, s, u"2", 20);
  EXPECT_EQ(BtStatistics(*db, s).nodes, 1u);
  KeyInsert(*db, s, u"3", 30);
  BtreeStatistics st = BtStatistics(*db, s);
  EXPECT_EQ(st.nodes, 3u);
  EXPECT_EQ(st.depth, 2u);
  EXPECT_EQ(st.keys, 3u);
  // 2 is the root's only entry, with 1 and 3 as its children.
  KeySearch_i(*db, s, u"2", 20);
  EXPECT_EQ(db->selectors[s].descriptor.level, 0);
  EXPECT_EQ(entries(s), (Entries{{u"1", 10}, {u"2", 20}, {u"3", 30}}));
  EXPECT_TRUE(walkClean());
}

TEST_P(Btrees, DuplicatesAreOrderedByReference) {
  SelectorId s = BtCreate5(*db, u"t", 8, 2);
  KeyInsert(*db, s, u"a", 5);
  KeyInsert(*db, s, u"a", 3);
  KeyInsert(*db, s, u"b", 1);
  KeyInsert(*db, s, u"a", 5);  // equal key and reference: placed after
  EXPECT_EQ(entries(s), (Entries{{u"a", 3}, {u"a", 5}, {u"a", 5}, {u"b", 1}}));
  EXPECT_EQ(KeySearch_o(*db, s, u"a"), 3u);
  EXPECT_EQ(KeyNext(*db, s), 5u);
  EXPECT_TRUE(KeySearch_i(*db, s, u"a", 5));
  EXPECT_FALSE(KeySearch_i(*db, s, u"a", 4));
  KeyDelete(*db, s, u"a", 5);
  EXPECT_EQ(entries(s), (Entries{{u"a", 3}, {u"a", 5}, {u"b", 1}}));
}

TEST_P(Btrees, LongKeysAreCutAndFoundByTheirFirstCharacters) {
  SelectorId s = BtCreate6(*db, u"t", 4, 2, false);
  KeyInsert(*db, s, u"abcdefgh", 1);
  EXPECT_EQ(KeySearch_o(*db, s, u"abcd"), 1u);
  EXPECT_EQ(KeySearch_o(*db, s, u"abcdXYZ"), 1u);
  EXPECT_FALSE(KeySearch_o(*db, s, u"abc"));
  EXPECT_EQ(KeyCurrent(*db, s)->key, u"abcd");  // left on the next larger entry
  EXPECT_EQ(raisedCode([&] { KeyInsert(*db, s, u"abcdQ", 2); }), chainDB_DuplicateKey);
}

TEST_P(Btrees, CursorFailsPastEitherEndAndStartsAgain) {
  SelectorId s = BtCreate6(*db, u"t", 8, 1, false);
  EXPECT_FALSE(KeyFirst(*db, s));
  EXPECT_FALSE(KeyCurrent(*db, s));
  for (char16_t c = u'a'; c <= u'g'; ++c) KeyInsert(*db, s, std::u16string(1, c), c);
  EXPECT_EQ(KeyLast(*db, s), uint32_t{u'g'});
  EXPECT_FALSE(KeyNext(*db, s));
  EXPECT_FALSE(KeyNext(*db, s));
  EXPECT_FALSE(KeyCurrent(*db, s));
  EXPECT_EQ(KeyFirst(*db, s), uint32_t{u'a'});
  EXPECT_FALSE(KeyPrev(*db, s));
  EXPECT_FALSE(KeyPrev(*db, s));
  EXPECT_EQ(KeyFirst(*db, s), uint32_t{u'a'});
  EXPECT_EQ(KeyNext(*db, s), uint32_t{u'b'});
  EXPECT_EQ(KeyPrev(*db, s), uint32_t{u'a'});
  // A search that misses leaves the cursor on the next larger entry.
  KeyDelete(*db, s, u"d", u'd');
  EXPECT_FALSE(KeySearch_o(*db, s, u"d"));
  EXPECT_EQ(KeyCurrent(*db, s)->key, u"e");
  EXPECT_EQ(KeyPrev(*db, s), uint32_t{u'c'});
  EXPECT_FALSE(KeySearch_o(*db, s, u"z"));
  EXPECT_FALSE(KeyCurrent(*db, s));
}

TEST_P(Btrees, ManyKeysInAndOutKeepTheTreeBalanced) {
  SelectorId s = BtCreate6(*db, u"t", 6, 2, false);
  std::set<std::u16string> model;
  uint32_t x = 12345;
  auto keyOf = [](uint32_t v) {
    std::string text = std::to_string(v % 997);
    return std::u16string(text.begin(), text.end());
  };
  for (int i = 0; i < 600; ++i) {
    x = x * 1103515245 + 12345;
    std::u16string key = keyOf(x >> 8);
    if (model.count(key)) {
      KeyDelete(*db, s, key, static_cast<Ref>(key.size()));
      model.erase(key);
    } else {
      KeyInsert(*db, s, key, static_cast<Ref>(key.size()));
      model.insert(key);
    }
  }
  Entries expected;
  for (const auto& key : model) expected.emplace_back(key, static_cast<Ref>(key.size()));
  EXPECT_EQ(entries(s), expected);
  EXPECT_EQ(BtStatistics(*db, s).keys, model.size());
  db->Flush();
  EXPECT_TRUE(walkClean());
}

TEST_P(Btrees, SelectorsOfOneTreeSeeEachOthersChanges) {
  SelectorId first = BtCreate6(*db, u"t", 8, 2, false);
  for (char16_t c = u'm'; c <= u'p'; ++c) KeyInsert(*db, first, std::u16string(1, c), c);
  SelectorId second = BtCopySelector(*db, first);
  SelectorId third = BtOpen(*db, u"t");
  EXPECT_EQ(KeyFirst(*db, second), uint32_t{u'm'});
  EXPECT_EQ(KeyFirst(*db, third), uint32_t{u'm'});
  // The second and third selectors hold the leaf; the first changes it.
  KeyInsert(*db, first, u"a", u'a');
  EXPECT_FALSE(KeyCurrent(*db, second));  // the cursor went with the change
  EXPECT_EQ(KeyFirst(*db, second), uint32_t{u'a'});
  EXPECT_EQ(KeyFirst(*db, third), uint32_t{u'a'});
  EXPECT_EQ(BtStatistics(*db, third).keys, 5u);
  BtClose(*db, second);
  BtClose(*db, third);
  BtClose(*db, first);
  SelectorId again = BtOpen(*db, u"t");
  EXPECT_EQ(again, first);  // the most recently closed selector comes back first
  EXPECT_EQ(BtStatistics(*db, again).keys, 5u);
}

TEST_P(Btrees, DeletingATreeFreesItsBlocksAndSlot) {
  uint32_t before = db->header.bytesInUse;
  SelectorId keep = BtCreate6(*db, u"keep", 8, 2, false);
  uint32_t withOne = db->header.bytesInUse;
  SelectorId s = BtCreate6(*db, u"gone", 8, 1, false);
  for (int i = 0; i < 20; ++i) KeyInsert(*db, s, std::u16string(1, char16_t(u'a' + i)), i);
  EXPECT_EQ(raisedCode([&] { BtDelete(*db, u"gone"); }), chainDB_DeleteOpenBTree);
  BtClose(*db, s);
  BtDelete(*db, u"gone");
  BtDelete(*db, u"never there");
  EXPECT_EQ(db->header.bytesInUse, withOne);
  EXPECT_EQ(BTrees(*db), (std::vector<std::u16string>{u"keep"}));
  BtCreate6(*db, u"next", 8, 1, false);
  EXPECT_EQ(db->btreeTable.count(), 2u);  // the freed slot again
  EXPECT_GT(db->header.bytesInUse, before);
  KeyInsert(*db, keep, u"k", 1);
  EXPECT_TRUE(walkClean());
}

TEST_P(Btrees, ChecksOfEveryOperation) {
  SelectorId s = BtCreate6(*db, u"t", 8, 2, false);
  KeyInsert(*db, s, u"k", 1);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"t", 8, 2, false); }), chainDB_ExistsBTree);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"u", 8, 0, false); }), chainDB_InvalidOrderValue);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"u", 8, 256, false); }), chainDB_InvalidOrderValue);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"u", 0, 2, false); }), chainDB_InvalidKeyValue);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"u", 256, 2, false); }), chainDB_InvalidKeyValue);
  EXPECT_EQ(raisedCode([&] { BtOpen(*db, u"absent"); }), chainDB_AbsentBTree);
  EXPECT_EQ(raisedCode([&] { KeyFirst(*db, 7); }), chainDB_InvalidBTreeSel);
  EXPECT_EQ(raisedCode([&] { KeyDelete(*db, s, u"k", 2); }), chainDB_NotFoundKeyAndRef);
  EXPECT_EQ(raisedCode([&] { KeyDelete(*db, s, u"j", 1); }), chainDB_NotFoundKeyAndRef);
  EXPECT_EQ(raisedCode([&] { KeyInsert(*db, s, u"k", 2); }), chainDB_DuplicateKey);
  EXPECT_EQ(BtStatistics(*db, s).keys, 1u);

  db->EndTransaction();
  db->BeginTransaction(1);
  EXPECT_EQ(KeyFirst(*db, s), 1u);
  EXPECT_EQ(raisedCode([&] { KeyFirst(*db, 9); }), chainDB_InvalidBTreeSel);  // the selector before the mode
  EXPECT_EQ(raisedCode([&] { KeyInsert(*db, 9, u"x", 1); }), chainDB_InvalidBTreeSel);
  EXPECT_EQ(raisedCode([&] { KeyInsert(*db, s, u"x", 1); }), chainDB_UpdatingROTransaction);
  EXPECT_EQ(raisedCode([&] { BtCreate6(*db, u"v", 8, 2, false); }), chainDB_UpdatingROTransaction);
  db->EndTransaction();
  EXPECT_EQ(raisedCode([&] { KeyFirst(*db, s); }), chainDB_NotInTransaction);
  db->BeginTransaction(2);
  BtClose(*db, s);
  EXPECT_EQ(raisedCode([&] { KeyFirst(*db, s); }), chainDB_InvalidBTreeSel);
  EXPECT_EQ(raisedCode([&] { BtClose(*db, s); }), chainDB_InvalidBTreeSel);
  db->Close();
  EXPECT_EQ(raisedCode([&] { BtOpen(*db, u"t"); }), chainDB_NotOpenDB);
}

INSTANTIATE_TEST_SUITE_P(ChainDB, Btrees,
                         ::testing::Values(Setting{Kind::file, Layout::wide}, Setting{Kind::file, Layout::narrow},
                                           Setting{Kind::memory, Layout::wide}, Setting{Kind::memory, Layout::narrow}),
                         [](const auto& info) {
                           return std::string(info.param.kind == Kind::file ? "File" : "Memory") +
                                  (info.param.layout == Layout::wide ? "Wide" : "Narrow");
                         });

TEST(BtreeFiles, TreesSurviveFlushesAndReopening) {
  for (Layout layout : {Layout::wide, Layout::narrow}) {
    DatabaseFiles files;
    auto db = FILEDESCR::Create(files.name(), Kind::file, layout);
    SelectorId s = BtCreate6(*db, u"t", 10, 3, true);
    for (int i = 0; i < 200; ++i) KeyInsert(*db, s, u"k" + std::u16string(1, char16_t(u'A' + i % 26)), i);
    db->Flush();
    for (int i = 0; i < 100; i += 2) KeyDelete(*db, s, u"k" + std::u16string(1, char16_t(u'A' + i % 26)), i);
    db->Close();
    db = FILEDESCR::Open(files.name(), layout, {});
    SelectorId t = BtOpen(*db, u"t");
    BtreeStatistics st = BtStatistics(*db, t);
    EXPECT_EQ(st.keys, 150u);
    EXPECT_EQ(st.order, 3u);
    EXPECT_EQ(st.keyLength, 10u);
    // kA had references 0, 26, 52, 78, 104, ...; the even ones below 100 went.
    EXPECT_EQ(KeySearch_o(*db, t, u"kA"), 104u);
    EXPECT_TRUE(invariantWalk(*db, true).empty());
  }
}

}  // namespace
}  // namespace chainDB::testing

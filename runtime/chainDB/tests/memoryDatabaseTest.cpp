// Memory databases: blocks of the collected heap behind the block table.
#include <gtest/gtest.h>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/memoryBlocks.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"
#include "runtime/kernel/collectedHeap.h"

namespace chainDB::testing {
namespace {

TEST(MemoryDatabase, BlocksOutliveCollectionsWhileTheTableHoldsThem) {
  auto db = FILEDESCR::Create(u"in memory", Kind::memory, Layout::wide);
  SelectorId s = BtCreate6(*db, u"index", 12, 4, false);
  std::vector<Ref> refs;
  for (int i = 0; i < 1500; ++i) {
    std::string text = "term number " + std::to_string(i) + std::string(i % 50, '.');
    Ref r = ChainInsertz(*db, u"terms", imageOf(text));
    refs.push_back(r);
    std::string key = std::to_string(i);
    KeyInsert(*db, s, std::u16string(key.begin(), key.end()), r);
    if (i % 500 == 0) ZRK::Kernel::GarbageCollector();
  }
  // Churn: garbage the collector may reclaim, and blocks released back.
  for (int i = 0; i < 1500; i += 3) TermReplace(*db, refs[i], imageOf("replaced " + std::to_string(i)));
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 2000; ++i) ZRK::Kernel::AllocAtomicHeap(64);
    ZRK::Kernel::GarbageCollector();
  }
  for (int i = 0; i < 1500; ++i) {
    std::string expected = i % 3 == 0 ? "replaced " + std::to_string(i)
                                      : "term number " + std::to_string(i) + std::string(i % 50, '.');
    ASSERT_EQ(textOf(termImage(*db, refs[i])), expected) << i;
    std::string key = std::to_string(i);
    ASSERT_EQ(KeySearch_o(*db, s, std::u16string(key.begin(), key.end())), refs[i]);
  }
  EXPECT_TRUE(db->header.blockMode);
  EXPECT_TRUE(invariantWalk(*db, true).empty());
}

TEST(MemoryDatabase, PositionsAreTableIndexesAndReleasedOnesComeBack) {
  MemoryBlocks blocks;
  uint32_t a = blocks.allocate(10), b = blocks.allocate(20);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(blocks.blockSize(b), 20u);
  blocks.bytes(b, 19, 1)[0] = 7;
  EXPECT_EQ(raisedCode([&] { blocks.bytes(b, 19, 2); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { blocks.bytes(0, 0, 1); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { blocks.bytes(9, 0, 1); }), chainDB_InvalidRefVal);
  blocks.release(a);
  EXPECT_EQ(raisedCode([&] { blocks.bytes(a, 0, 1); }), chainDB_InvalidRefVal);
  uint32_t c = blocks.allocate(30);
  EXPECT_EQ(c, a);
  EXPECT_EQ(blocks.bytes(c, 29, 1)[0], 0);  // zero-filled
  for (int i = 0; i < 200; ++i) blocks.allocate(8);  // the table grows
  EXPECT_EQ(blocks.bytes(b, 19, 1)[0], 7);
}

TEST(MemoryDatabase, MemoryCountsUnroundedBlocks) {
  auto db = FILEDESCR::Create(u"in memory", Kind::memory, Layout::narrow);
  uint32_t before = db->header.bytesInUse;
  Ref r = ChainInsertz(*db, u"c", std::vector<uint8_t>(1500 - 12, 1));
  EXPECT_EQ(db->header.bytesInUse, before + 1500);
  TermDelete(*db, u"c", r);
  EXPECT_EQ(db->header.bytesInUse, before);
  EXPECT_EQ(db->header.version, 303u);
}

}  // namespace
}  // namespace chainDB::testing

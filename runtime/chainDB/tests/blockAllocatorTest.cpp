// The block allocator of file databases: rounding, slots, reuse, splits.
#include <gtest/gtest.h>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

std::vector<uint8_t> imageOfSize(uint32_t n) { return std::vector<uint8_t>(n, 0x5A); }

class Allocator : public ::testing::Test {
 protected:
  void SetUp() override { db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide); }
  // Reopens the file as version 302.
  void makeVersion302() {
    db->Close();
    patchWord(files.hostPath(), 0x18, 302);
    db = FILEDESCR::Open(files.name(), Layout::wide, {});
  }
  FreeLists& lists() { return db->freeLists; }

  DatabaseFiles files;
  std::unique_ptr<FILEDESCR> db;
};

TEST_F(Allocator, SlotsOfSizes) {
  struct Case {
    uint32_t size, slot;
  } cases[] = {{8, 8}, {1024, 1024}, {1025, 1028}, {1280, 1029}, {1536, 1030}, {65280, 1279}, {100096, 1279}};
  for (const Case& c : cases) EXPECT_EQ(freeListSlot(c.size), c.slot) << c.size;
  EXPECT_EQ(blockBytes(1500, 700), 1536u);
  EXPECT_EQ(blockBytes(1024, 700), 1024u);
  EXPECT_EQ(blockBytes(1025, 303), 1280u);
  EXPECT_EQ(blockBytes(1500, 302), 1500u);
  EXPECT_EQ(raisedCode([] { blockBytes(0xFFFFFFF0, 700); }), chainDB_WriteWrongNumberBytes);
}

TEST_F(Allocator, RecordOf1500BytesTakes1536AndIsReusedFromSlot1030) {
  uint32_t before = db->header.bytesInUse;
  Ref r = ChainInsertz(*db, u"c", imageOfSize(1500 - 12));
  Position p = termPosition(*db, r);
  EXPECT_EQ(db->header.bytesInUse, before + 1536);
  ChainInsertz(*db, u"c", imageOf("keeps the chain"));
  TermDelete(*db, u"c", r);
  EXPECT_EQ(db->header.bytesInUse, before + 12 + 15);
  EXPECT_EQ(lists().heads[1030], p);
  EXPECT_EQ(lists().heads[1029], 0u);
  EXPECT_EQ(db->header.highestSlot, 1030u);
  Ref again = ChainInsertz(*db, u"c", imageOfSize(1500 - 12));
  EXPECT_EQ(termPosition(*db, again), p);
  EXPECT_EQ(lists().heads[1030], 0u);
  EXPECT_EQ(db->header.highestSlot, 0u);
  db->Flush();
  EXPECT_TRUE(invariantWalk(*db, true).empty());
}

TEST_F(Allocator, LargeBlocksGoToTheLastSlot) {
  Ref r = ChainInsertz(*db, u"c", imageOfSize(100000 - 12));
  Position p = termPosition(*db, r);
  TermDelete(*db, u"c", r);
  EXPECT_EQ(lists().heads[1279], p);
  EXPECT_EQ(db->readWord(p, 0), 100096u);
}

TEST_F(Allocator, Version302NeverRounds) {
  makeVersion302();
  uint32_t before = db->header.bytesInUse;
  Ref r = ChainInsertz(*db, u"c", imageOfSize(1500 - 12));
  EXPECT_EQ(db->header.bytesInUse, before + 1500);
  Position p = termPosition(*db, r);
  TermDelete(*db, u"c", r);
  EXPECT_EQ(lists().heads[1029], p);
  EXPECT_EQ(db->readWord(p, 0), 1500u);
  // A request starts one slot above its own in version 302: 1500 bytes look
  // from slot 1030 on, and a 1500-byte block in slot 1029 is not taken.
  Ref next = ChainInsertz(*db, u"c", imageOfSize(1500 - 12));
  EXPECT_NE(termPosition(*db, next), p);
}

TEST_F(Allocator, BlocksFiledByTheOlderRuleAreFoundOneSlotLower) {
  ChainInsertz(*db, u"c", imageOf("x"));
  db->Flush();  // the tables at their sizes: the next save rewrites them in place
  Ref r = ChainInsertz(*db, u"c", imageOfSize(1500 - 12));
  Position p = termPosition(*db, r);
  TermDelete(*db, u"c", r);
  db->Close();
  // Filed as a writer that took the slot from the size asked for would.
  uint32_t table = storedHeader(files.hostPath(), Layout::wide).freeList.position;
  patchWord(files.hostPath(), table + 4 * 1029, p);
  patchWord(files.hostPath(), table + 4 * 1030, 0);
  db = FILEDESCR::Open(files.name(), Layout::wide, {});
  EXPECT_EQ(termPosition(*db, ChainInsertz(*db, u"c", imageOfSize(1500 - 12))), p);
  EXPECT_EQ(lists().heads[1029], 0u);
}

TEST_F(Allocator, SlotBelowHoldingOnlySmallerBlocksIsSearchedOnce) {
  Ref small = ChainInsertz(*db, u"c", imageOfSize(1280 - 12));
  ChainInsertz(*db, u"c", imageOf("x"));
  Position smallBlock = termPosition(*db, small);
  TermDelete(*db, u"c", small);
  EXPECT_EQ(lists().heads[1029], smallBlock);
  EXPECT_FALSE(lists().olderRuleChecked[1029]);
  uint32_t end = db->header.endOfData;
  Ref big = ChainInsertz(*db, u"c", imageOfSize(1536 - 12));
  EXPECT_EQ(termPosition(*db, big), end);  // at the end: the 1280-byte block is too small
  EXPECT_TRUE(lists().olderRuleChecked[1029]);
  EXPECT_EQ(lists().heads[1029], smallBlock);
}

TEST_F(Allocator, LargerBlockIsSplitAndItsRemainderReleasedUncounted) {
  Ref big = ChainInsertz(*db, u"c", imageOfSize(4096 - 12));
  ChainInsertz(*db, u"c", imageOf("x"));
  Position p = termPosition(*db, big);
  TermDelete(*db, u"c", big);
  uint32_t before = db->header.bytesInUse;
  Ref part = ChainInsertz(*db, u"c", imageOfSize(1300 - 12));  // 1536 bytes
  EXPECT_EQ(termPosition(*db, part), p);
  EXPECT_EQ(db->header.bytesInUse, before + 1536);
  EXPECT_EQ(lists().heads[freeListSlot(2560)], p + 1536);
  EXPECT_EQ(db->readWord(p + 1536, 0), 2560u);
  db->Flush();
  EXPECT_TRUE(invariantWalk(*db, true).empty());
}

TEST_F(Allocator, RemainderThatIsNoMultipleOf256IsReleasedInTwoParts) {
  // A free block of 2100 bytes, as another writer may leave one.
  Position p = DB_alloc_dbase(*db, 4096);
  db->writeWord(p, 0, 2100);
  db->writeWord(p, 4, 0);
  lists().heads[freeListSlot(2100)] = p;
  db->header.highestSlot = freeListSlot(2100);
  EXPECT_EQ(DB_alloc_dbase(*db, 300), p);
  // 1800 left: 1792 at p + 300 and the last 8 bytes on their own.
  EXPECT_EQ(lists().heads[freeListSlot(1792)], p + 300);
  EXPECT_EQ(lists().heads[8], p + 300 + 1792);
  EXPECT_EQ(db->readWord(p + 300 + 1792, 0), 8u);
}

TEST_F(Allocator, RemainderBelow8BytesStaysWithTheBlock) {
  Position p = DB_alloc_dbase(*db, 100);
  DB_alloc_dbase(*db, 16);
  DB_release_dbase(*db, p, 100);
  EXPECT_EQ(lists().heads[100], p);
  uint32_t before = db->header.bytesInUse;
  // Slot 95 is empty; the first fit from there is the 100-byte block, and 5
  // bytes are too few to stand alone.
  EXPECT_EQ(DB_alloc_dbase(*db, 95), p);
  EXPECT_EQ(lists().heads[100], 0u);
  EXPECT_EQ(lists().heads[5], 0u);
  EXPECT_EQ(db->header.bytesInUse, before + 95);
}

TEST_F(Allocator, EndOfDataNeverWraps) {
  db->header.endOfData = 0xFFFFF000;
  EXPECT_EQ(raisedCode([&] { DB_alloc_dbase(*db, 8192); }), chainDB_InvalidRefVal);
}

}  // namespace
}  // namespace chainDB::testing

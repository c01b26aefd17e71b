// Damaged files: every size, position, count and link read from a file is
// checked, and damage is an error (1111, 1317, 1319, 1326), never a crash,
// a huge allocation or a hang.
#include <gtest/gtest.h>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/tests/databaseFixture.h"

namespace chainDB::testing {
namespace {

class CorruptFile : public ::testing::Test {
 protected:
  void SetUp() override {
    auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
    first = ChainInsertz(*db, u"chain", imageOf("first term"));
    second = ChainInsertz(*db, u"chain", imageOf("second term"));
    ChainInsertz(*db, u"other", imageOf("other term"));
    SelectorId s = BtCreate6(*db, u"tree", 15, 1, false);
    for (const char16_t* key : {u"1", u"2", u"3"}) KeyInsert(*db, s, key, first);
    root = db->selectors[s].descriptor.root;
    leftLeaf = db->readWord(root, 0);
    firstRecord = termPosition(*db, first);
    secondRecord = termPosition(*db, second);
    db->Close();
    header = storedHeader(files.hostPath(), Layout::wide);
  }

  unsigned openError() {
    return raisedCode([&] { FILEDESCR::Open(files.name(), Layout::wide, {}); });
  }
  std::unique_ptr<FILEDESCR> open() { return FILEDESCR::Open(files.name(), Layout::wide, {}); }

  DatabaseFiles files;
  Ref first = 0, second = 0;
  Position root = 0, leftLeaf = 0, firstRecord = 0, secondRecord = 0;
  FileHeader header;
};

TEST_F(CorruptFile, EndOfDataBeforeTheData) {
  patchWord(files.hostPath(), 0x134, 100);
  EXPECT_EQ(openError(), chainDB_InvalidRefVal);
}

TEST_F(CorruptFile, EndOfDataThatWouldWrapRefusesToGrow) {
  patchWord(files.hostPath(), 0x134, 0xFFFFFFF0);
  auto db = open();
  EXPECT_EQ(textOf(termImage(*db, first)), "first term");
  EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"chain", std::vector<uint8_t>(2000, 1)); }), chainDB_InvalidRefVal);
}

TEST_F(CorruptFile, FileShorterThanItsStructures) {
  std::filesystem::resize_file(files.hostPath(), header.freeList.position + 100);
  EXPECT_EQ(openError(), chainDB_ReadWrongNumberBytes);
  std::filesystem::resize_file(files.hostPath(), 200);
  EXPECT_EQ(openError(), chainDB_ReadWrongNumberBytes);
}

TEST_F(CorruptFile, StoredTableSizes) {
  struct Case {
    uint32_t offset;
    uint32_t value;
  } cases[] = {
      {header.chainTable.position, 0x7FFFFFFF},     // beyond the data
      {header.chainTable.position, 4},              // shorter than a table header
      {header.chainTable.position + 8, 1000},       // count above the capacity
      {header.directory.position + 16, 8},          // element size of another table
      {header.chainNames.position + 4, 0x10000},    // bytes used beyond the space
      {header.btreeNames.position + 12, 0xFFFF},    // root beyond the used bytes
      {header.chainTable.position + 12, 0},         // no growth step
      {header.chainTable.position + 12, 0x10000000},  // a growth of gigabytes
      {header.btreeNames.position + 8, 0xFFFF0000},
  };
  std::vector<uint8_t> pristine = fileBytes(files.hostPath());
  for (const Case& c : cases) {
    patchFile(files.hostPath(), 0, pristine);
    patchWord(files.hostPath(), c.offset, c.value);
    EXPECT_EQ(openError(), chainDB_InvalidRefVal) << c.offset << " " << c.value;
  }
}

TEST_F(CorruptFile, HeaderFieldsThatContradictTheTables) {
  struct Case {
    uint32_t wideOffset;
    uint32_t value;
  } cases[] = {
      {0x124, 1280},  // highest free-list slot
      {0x120, 7},     // free chain slot beyond the table
      {0xB0, 3},      // free B+tree slot beyond the table
      {0xE4, 5},      // last index against the directory's count
      {0xE0, 1},      // current block in direct mode
  };
  std::vector<uint8_t> pristine = fileBytes(files.hostPath());
  for (const Case& c : cases) {
    patchFile(files.hostPath(), 0, pristine);
    patchWord(files.hostPath(), c.wideOffset, c.value);
    EXPECT_EQ(openError(), chainDB_InvalidRefVal) << std::hex << c.wideOffset;
  }
}

TEST_F(CorruptFile, RecordSizes) {
  for (uint32_t size : {0xFFFFFFF0u, 11u, 0u}) {
    patchWord(files.hostPath(), firstRecord, size);
    auto db = open();
    EXPECT_EQ(raisedCode([&] { termImage(*db, first); }), chainDB_InvalidRefVal) << size;
    EXPECT_EQ(raisedCode([&] { TermDelete(*db, u"chain", first); }), chainDB_InvalidRefVal) << size;
  }
}

TEST_F(CorruptFile, RecordPastTheEndOfTheFileIsAShortRead) {
  // End of data and a record size that agree with each other but not with
  // the file: the record is not read into a buffer of that size.
  patchWord(files.hostPath(), 0x134, 0x7FFFFFFF);
  patchWord(files.hostPath(), firstRecord, 0x70000000);
  auto db = open();
  EXPECT_EQ(raisedCode([&] { termImage(*db, first); }), chainDB_ReadWrongNumberBytes);
}

TEST_F(CorruptFile, ReferenceSlotsAndLinks) {
  auto check = [&](uint32_t offset, uint32_t value, unsigned error, auto call) {
    std::vector<uint8_t> pristine = fileBytes(files.hostPath());
    patchWord(files.hostPath(), offset, value);
    auto db = open();
    EXPECT_EQ(raisedCode([&] { call(*db); }), error) << offset;
    db.reset();
    patchFile(files.hostPath(), 0, pristine);
  };
  uint32_t firstSlot = header.directory.position + 20 + 4 * referenceIndex(first);
  check(firstSlot, 3, chainDB_InvalidRefVal, [&](FILEDESCR& db) { termImage(db, first); });
  check(firstSlot, header.endOfData, chainDB_InvalidRefVal, [&](FILEDESCR& db) { termImage(db, first); });
  // A next link to a reference the directory does not hold.
  check(firstRecord + 8, 40u << 16, chainDB_InvalidRefVal,
        [&](FILEDESCR& db) { ChainInsertAfter(db, u"chain", first, imageOf("x")); });
  // A chain whose last term points back to its first never ends.
  check(secondRecord + 8, first, chainDB_InvalidRefVal, [&](FILEDESCR& db) { ChainDelete(db, u"chain"); });
  check(secondRecord + 8, first, chainDB_InvalidRefVal,
        [&](FILEDESCR& db) { ChainTerms(db, u"chain", [](Ref, ZRK::Kernel::TBinary) {}); });
  // A term that claims to be first of a chain that starts elsewhere.
  check(secondRecord + 4, 0, chainDB_WrongChainToDeleteTerm,
        [&](FILEDESCR& db) { TermDelete(db, u"chain", second); });
}

TEST_F(CorruptFile, RecordCacheIsNotTakenFromTheFile) {
  patchWord(files.hostPath(), 0xF0, first);
  patchWord(files.hostPath(), 0xF4, 0xFFFFFF00);
  auto db = open();
  EXPECT_EQ(textOf(termImage(*db, first)), "first term");
}

TEST_F(CorruptFile, NameIndexCycle) {
  // The first node of the chain names ("chain") leads back to itself.
  uint32_t node = header.chainNames.position + 16;
  patchWord(files.hostPath(), node + 4, 16);
  auto db = open();
  EXPECT_EQ(raisedCode([&] { Chains(*db); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { ChainFirst(*db, u"zzz"); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"zzz", imageOf("x")); }), chainDB_InvalidRefVal);
}

TEST_F(CorruptFile, TreeNodeCycleIsRefused) {
  // The left leaf's leftmost child is the root: a path without end.
  patchWord(files.hostPath(), leftLeaf, root);
  auto db = open();
  SelectorId s = BtOpen(*db, u"tree");
  EXPECT_EQ(raisedCode([&] { KeyFirst(*db, s); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { KeySearch_o(*db, s, u"0"); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { KeyInsert(*db, s, u"0", 1); }), chainDB_InvalidRefVal);
  EXPECT_EQ(raisedCode([&] { BtStatistics(*db, s); }), chainDB_InvalidRefVal);
  BtClose(*db, s);
  EXPECT_EQ(raisedCode([&] { BtDelete(*db, u"tree"); }), chainDB_InvalidRefVal);
  EXPECT_EQ(BTrees(*db), (std::vector<std::u16string>{u"tree"}));  // refused before any change
}

TEST_F(CorruptFile, TreeNodesAndDescriptors) {
  struct Case {
    uint32_t offset;
    uint32_t value;
  } cases[] = {
      {root + 4, 3},         // more than 2n entries
      {root + 4, 0xFFFFFFFF},
      {root + 12, 100},      // a child inside the header
      {root + 12, 0x7FFFFFF0},
  };
  std::vector<uint8_t> pristine = fileBytes(files.hostPath());
  for (const Case& c : cases) {
    patchFile(files.hostPath(), 0, pristine);
    patchWord(files.hostPath(), c.offset, c.value);
    auto db = open();
    SelectorId s = BtOpen(*db, u"tree");
    EXPECT_EQ(raisedCode([&] { KeyLast(*db, s); }), chainDB_InvalidRefVal) << c.offset;
  }
  // A descriptor whose node size is not its order's and key size's.
  patchFile(files.hostPath(), 0, pristine);
  uint32_t descriptor = header.btreeTable.position + 20 + 12;
  uint32_t descriptorPosition = getU32(&pristine[descriptor]);
  patchWord(files.hostPath(), descriptorPosition + 20, 93);
  auto db = open();
  EXPECT_EQ(raisedCode([&] { BtOpen(*db, u"tree"); }), chainDB_InvalidRefVal);
}

TEST_F(CorruptFile, InnerNodeWithoutARightChild) {
  // The root keeps its leftmost child but loses the one right of its entry:
  // repairing the leaf a delete empties finds no neighbour there.
  patchWord(files.hostPath(), root + 12, 0);
  auto db = open();
  SelectorId s = BtOpen(*db, u"tree");
  EXPECT_EQ(raisedCode([&] { KeyDelete(*db, s, u"1", first); }), chainDB_InvalidRefVal);
}

TEST_F(CorruptFile, FreeListCycleAndFreeBlockSizes) {
  {
    auto db = open();
    Ref big = ChainInsertz(*db, u"chain", std::vector<uint8_t>(1280 - 12, 1));
    ChainInsertz(*db, u"chain", imageOf("x"));
    TermDelete(*db, u"chain", big);
    db->Close();
  }
  header = storedHeader(files.hostPath(), Layout::wide);
  std::vector<uint8_t> bytes = fileBytes(files.hostPath());
  Position block = getU32(&bytes[header.freeList.position + 4 * 1029]);
  ASSERT_NE(block, 0u);
  std::vector<uint8_t> pristine = bytes;
  // The free block names itself as its successor: a walk that looks for a
  // larger block in its slot would never end.
  patchWord(files.hostPath(), block + 4, block);
  {
    auto db = open();
    EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"chain", std::vector<uint8_t>(1536 - 12, 2)); }),
              chainDB_InvalidRefVal);
  }
  for (uint32_t size : {4u, 0x7FFFFFFFu}) {
    patchFile(files.hostPath(), 0, pristine);
    patchWord(files.hostPath(), block, size);
    auto db = open();
    EXPECT_EQ(raisedCode([&] { ChainInsertz(*db, u"chain", std::vector<uint8_t>(1280 - 12, 2)); }),
              chainDB_InvalidRefVal)
        << size;
  }
}

}  // namespace
}  // namespace chainDB::testing

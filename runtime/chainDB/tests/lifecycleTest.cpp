// The lifecycle through the two interfaces: handles and ids, the closed
// memory databases, load, copy, delete, garbage collection, statistics,
// the code page of the 8-bit interface, and the error texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/chainDB/blockAllocator.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/databaseCopy.h"
#include "runtime/chainDB/narrowInterface.h"
#include "runtime/chainDB/references.h"
#include "runtime/chainDB/statistics.h"
#include "runtime/chainDB/tests/databaseDump.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"
#include "runtime/chainDB/wideInterface.h"
#include "runtime/kernel/runTimeError.h"

namespace chainDB::testing {
namespace {

constexpr uint32_t inMemory = 1, inFile = 2;

// A database with something of everything: block-mode references, deleted
// terms waiting for reuse, a freed chain slot, trees of several shapes, a
// deleted tree's slot, and a selector whose descriptor is not yet saved.
void fill(FILEDESCR& db) {
  std::vector<Ref> refs;
  for (int i = 0; i < 1100; ++i) {
    refs.push_back(ChainInsertz(db, i % 3 == 0 ? u"thirds" : u"rest", imageOf("term " + std::to_string(i))));
  }
  ChainInserta(db, u"gone", imageOf("soon deleted"));
  ChainDelete(db, u"gone");
  for (int i = 10; i < 20; ++i) TermDelete(db, i % 3 == 0 ? u"thirds" : u"rest", refs[i]);
  TermReplace(db, refs[30], imageOf(std::string(3000, 'x')));
  SelectorId narrow = BtCreate6(db, u"narrow", 5, 1, true);
  SelectorId wide = BtCreate6(db, u"wide", 40, 3, false);
  BtClose(db, BtCreate6(db, u"deleted", 4, 2, false));
  for (int i = 0; i < 300; ++i) {
    std::string key = "k" + std::to_string(i * 7 % 300);
    KeyInsert(db, narrow, std::u16string(key.begin(), key.end()), refs[i]);
    KeyInsert(db, wide, std::u16string(key.begin(), key.end()) + u"-wide", refs[i + 1]);
  }
  BtClose(db, wide);
  BtDelete(db, u"deleted");
}

class Lifecycle : public ::testing::Test {
 protected:
  DatabaseFiles files;
  WideInterface wide;
};

TEST_F(Lifecycle, LoadThenOpenTheMemoryName) {
  Handle file = wide.Create(files.name(), inFile);
  fill(wide.database(file));
  std::string contents = dumpOf(wide.database(file));
  wide.Close(file);

  wide.Load(files.name(), u"memory");
  EXPECT_EQ(raisedCode([&] { wide.Load(files.name(), u"memory"); }), chainDB_ExistsDBInPlace);
  Handle memory = wide.Open(u"memory", inMemory);
  EXPECT_EQ(wide.database(memory).kind(), Kind::memory);
  EXPECT_EQ(dumpOf(wide.database(memory)), contents);
  EXPECT_TRUE(invariantWalk(wide.database(memory), true).empty());
  EXPECT_EQ(raisedCode([&] { wide.Delete(u"memory", inMemory); }), chainDB_UnableDeleteDB) << "it is open";
  ChainInsertz(wide.database(memory), u"more", imageOf("kept in memory"));
  std::string changed = dumpOf(wide.database(memory));
  wide.Close(memory);
  // Closed, it waits under its name.
  memory = wide.OpenRead(u"memory", inMemory);
  EXPECT_EQ(dumpOf(wide.database(memory)), changed);
  wide.Close(memory);
  wide.Delete(u"memory", inMemory);
  EXPECT_EQ(raisedCode([&] { wide.Delete(u"memory", inMemory); }), chainDB_UnableDeleteDB);
  EXPECT_EQ(raisedCode([&] { wide.Open(u"memory", inMemory); }), chainDB_UnableOpenDB);
  EXPECT_EQ(raisedCode([&] { wide.Open(u"memory", 3); }), chainDB_UnableOpenDB);
}

TEST_F(Lifecycle, CopiesKeepEveryReference) {
  Handle source = wide.Create(files.name(), inFile);
  fill(wide.database(source));
  std::string contents = dumpOf(wide.database(source));
  wide.Copy(source, u"copy", inMemory);
  EXPECT_EQ(raisedCode([&] { wide.Copy(source, u"copy", inMemory); }), chainDB_ExistsDBInPlace);
  EXPECT_EQ(raisedCode([&] { wide.Copy(source, u"copy", 0); }), chainDB_UnableOpenDB);
  wide.Close(source);

  Handle memory = wide.Open(u"copy", inMemory);
  EXPECT_EQ(dumpOf(wide.database(memory)), contents);
  EXPECT_TRUE(invariantWalk(wide.database(memory), true).empty());
  wide.Copy(memory, files.name("back.zdb"), inFile);
  // A reference freed before the copies is given out again by the last one.
  Ref reused = ChainInsertz(wide.database(memory), u"rest", imageOf("new"));
  wide.Close(memory);

  Handle back = wide.Open(files.name("back.zdb"), inFile);
  FILEDESCR& db = wide.database(back);
  EXPECT_EQ(dumpOf(db), contents);
  EXPECT_TRUE(invariantWalk(db, true).empty());
  EXPECT_TRUE(db.header.blockMode);
  EXPECT_EQ(ChainInsertz(db, u"rest", imageOf("new")), reused);
  // Copies hold no free space: the allocator takes new blocks at the end.
  EXPECT_EQ(db.freeLists.heads, FreeLists{}.heads);
}

TEST_F(Lifecycle, AFailedCopyLeavesNothingBehind) {
  Ref first;
  {
    auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
    first = ChainInsertz(*db, u"c", imageOf("one"));
    ChainInsertz(*db, u"c", imageOf("two"));
    Position p = referencePosition(*db, first);
    db->Close();
    patchWord(files.hostPath(), p + 8, 0x00050000);  // its next: a reference nothing holds
  }
  Handle source = wide.Open(files.name(), inFile);
  std::string destination = files.hostPath("copy.zdb");
  EXPECT_EQ(raisedCode([&] { wide.Copy(source, files.name("copy.zdb"), inFile); }), copyFailed);
  EXPECT_FALSE(std::filesystem::exists(destination));
  EXPECT_EQ(raisedCode([&] { wide.Copy(source, u"copy", inMemory); }), copyFailed);
  EXPECT_EQ(raisedCode([&] { wide.Open(u"copy", inMemory); }), chainDB_UnableOpenDB);
}

TEST_F(Lifecycle, GarbageCollectionMergesNeighbours) {
  auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
  std::vector<Ref> small, large;
  for (int i = 0; i < 5; ++i) small.push_back(ChainInsertz(*db, u"s", imageOf(std::string(88, 's'))));
  for (int i = 0; i < 5; ++i) large.push_back(ChainInsertz(*db, u"l", imageOf(std::string(588, 'l'))));
  for (int i = 1; i < 4; ++i) TermDelete(*db, u"s", small[i]);  // three blocks of 100 bytes in a row
  for (int i = 1; i < 4; ++i) TermDelete(*db, u"l", large[i]);  // three of 600
  ASSERT_NE(db->freeLists.heads[100], 0u);
  GarbageCollect(*db);
  FreeLists& lists = db->freeLists;
  EXPECT_EQ(lists.heads[100], 0u);
  EXPECT_EQ(lists.heads[600], 0u);
  EXPECT_NE(lists.heads[300], 0u);
  // 1800 bytes: a leading 8 bytes, too small to keep, and 1792 in its slot.
  EXPECT_EQ(lists.heads[8], 0u);
  EXPECT_NE(lists.heads[freeListSlot(1792)], 0u);
  EXPECT_EQ(db->readWord(lists.heads[freeListSlot(1792)], 0), 1792u);
  uint32_t end = db->header.endOfData;
  ChainInsertz(*db, u"s", imageOf(std::string(288, 'm')));  // exactly the merged 300
  EXPECT_EQ(db->header.endOfData, end);
  db->Flush();
  auto problems = invariantWalk(*db, true);
  EXPECT_TRUE(problems.empty()) << problems.front();

  db->EndTransaction();
  db->BeginTransaction(1);
  EXPECT_EQ(raisedCode([&] { GarbageCollect(*db); }), chainDB_UpdatingROTransaction);
  auto memory = FILEDESCR::Create(u"m", Kind::memory, Layout::wide);
  GarbageCollect(*memory);
}

TEST_F(Lifecycle, StatisticsCountTermsBytesAndFreeDisk) {
  Handle file = wide.Create(files.name(), inFile);
  Handle memory = wide.Create(u"m", inMemory);
  FILEDESCR& f = wide.database(file);
  FILEDESCR& m = wide.database(memory);
  DatabaseStatistics empty = Statistics(f);
  EXPECT_EQ(empty.terms, 0u);
  EXPECT_EQ(empty.bytesInUse, f.header.bytesInUse);
  EXPECT_GT(empty.freeDiskBytes, 0u);
  EXPECT_EQ(Statistics(m).freeDiskBytes, 0u);
  EXPECT_EQ(empty.memoryBytes - Statistics(m).memoryBytes, FreeLists::tableBytes);
  for (int i = 0; i < 1100; ++i) ChainInsertz(f, u"c", imageOf("t"));
  DatabaseStatistics full = Statistics(f);
  EXPECT_EQ(full.terms, 1100u);
  EXPECT_EQ(full.bytesInUse, f.header.bytesInUse);
  // Block mode: one cached reference block of 1024 references more.
  EXPECT_GE(full.memoryBytes - empty.memoryBytes, referenceBlockBytes);
  wide.Close(file);
  EXPECT_EQ(raisedCode([&] { Statistics(m); }), 0u);
}

TEST_F(Lifecycle, HandleCellsAreReusedAndCheckedBeforeUse) {
  Handle first = wide.Create(u"a", inMemory);
  Handle second = wide.Create(u"b", inMemory);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->next, second);
  wide.Close(first);
  EXPECT_EQ(first->descriptor, nullptr);
  EXPECT_EQ(raisedCode([&] { wide.database(first); }), chainDB_NotOpenDB);
  wide.Close(first);    // closed: ignored
  wide.Close(nullptr);  // empty: ignored
  EXPECT_EQ(wide.Open(u"a", inMemory), first) << "the first free cell is taken again";
  HandleCell stranger{&wide.database(first), nullptr};
  EXPECT_EQ(raisedCode([&] { wide.database(&stranger); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { wide.Close(&stranger); }), chainDB_NotOpenDB);
}

TEST_F(Lifecycle, LayoutsRefuseEachOthersFiles) {
  NarrowInterface narrow;
  wide.Close(wide.Create(files.name("wide.zdb"), inFile));
  narrow.Create(1, files.name("narrow.zdb"), inFile);
  narrow.Close(1);
  unsigned narrowOpensWide = raisedCode([&] { narrow.Open(1, files.name("wide.zdb"), inFile); });
  unsigned wideOpensNarrow = raisedCode([&] { wide.Open(files.name("narrow.zdb"), inFile); });
  for (unsigned code : {narrowOpensWide, wideOpensNarrow}) {
    EXPECT_TRUE(code == chainDB_InvalidDB || code == chainDB_IncorrectDBVersion) << code;
  }
  // The closed memory databases of the two interfaces are apart.
  wide.Close(wide.Create(u"m", inMemory));
  EXPECT_EQ(raisedCode([&] { narrow.Open(2, u"m", inMemory); }), chainDB_UnableOpenDB);
}

TEST(NarrowIds, AreTheCallersAndCheckedEachTime) {
  NarrowInterface narrow;
  narrow.Create(5, u"five", inMemory);
  EXPECT_EQ(raisedCode([&] { narrow.Create(5, u"other", inMemory); }), chainDB_DBAlreadyOpen);
  EXPECT_EQ(raisedCode([&] { narrow.database(6); }), chainDB_NotOpenDB);
  EXPECT_EQ(raisedCode([&] { narrow.Close(6); }), chainDB_NotOpenDB);
  narrow.database(5).EndTransaction();
  EXPECT_EQ(raisedCode([&] { narrow.Close(5); }), chainDB_NotInTransaction);
  narrow.database(5).BeginTransaction(2);
  narrow.Close(5);
  EXPECT_EQ(raisedCode([&] { narrow.database(5); }), chainDB_NotOpenDB);
  narrow.Open(5, u"five", inMemory);
  EXPECT_EQ(narrow.database(5).layout(), Layout::narrow);
  EXPECT_EQ(narrow.database(5).header.version, formatVersion::older);
}

// Names and keys pass through the code page; keys are cut to the tree's
// key length, never inside a character.
TEST(NarrowTexts, GoThroughTheCodePage) {
  DatabaseFiles files;
  NarrowInterface narrow;
  CodePageTexts& texts = narrow.texts();
  EXPECT_EQ(texts.codePage(), 0u);
  texts.setCodePage(65001);
  narrow.Create(1, files.name(), inFile);
  FILEDESCR& db = narrow.database(1);
  ChainInsertz(db, texts.toDatabase(u"b\u00e4ume"), imageOf("tree"));
  SelectorId s = BtCreate6(db, texts.toDatabase(u"\u00fcber"), 4, 2, true);
  KeyInsert(db, s, narrow.key(1, s, u"a\u00e9\u00e9"), 1);  // 1 + 2 + 2 bytes
  KeyInsert(db, s, narrow.key(1, s, u"\u20ac\u20ac"), 2);    // 3 + 3 bytes
  std::vector<std::u16string> keys;
  for (auto r = KeyFirst(db, s); r; r = KeyNext(db, s)) keys.push_back(texts.fromDatabase(KeyCurrent(db, s)->key));
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"a\u00e9", u"\u20ac"}));
  EXPECT_EQ(KeySearch_o(db, s, narrow.key(1, s, u"a\u00e9\u00e9\u00e9")), 1u);
  EXPECT_EQ(texts.fromDatabase(Chains(db).front()), u"b\u00e4ume");
  narrow.Close(1);
  // The file holds the code page's bytes.
  std::vector<uint8_t> bytes = fileBytes(files.hostPath());
  const uint8_t utf8[] = {'b', 0xC3, 0xA4, 'u', 'm', 'e', 0};
  EXPECT_NE(std::search(bytes.begin(), bytes.end(), std::begin(utf8), std::end(utf8)), bytes.end());
  // A code page this system cannot convert to: the OS error of a bad argument.
  texts.setCodePage(1252);
  EXPECT_EQ(texts.codePage(), 1252u);
  auto e = raisedBy([&] { narrow.Open(1, files.name(), inFile); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->description(), u"OS error: 22");
}

// The texts compiled programs report: written out here again on purpose,
// so that a change of the library's table shows.
TEST(ChainDBErrors, EveryCodeHasItsText) {
  const std::pair<unsigned, std::u16string> table[] = {
      {1111, u"Not able to read correct number of bytes from file"},
      {1112, u"Not able to write correct number of bytes to file"},
      {1302, u"DB already is open"},
      {1303, u"Invalid database filename"},
      {1304, u"Database isn't open"},
      {1306, u"B+tree already exists"},
      {1308, u"DB name already exists in specified location"},
      {1310, u"Invalid order value"},
      {1311, u"Invalid key length value"},
      {1315, u"Unable to open DB in given place"},
      {1317, u"DB is marked as invalid"},
      {1318, u"Unable delete DB"},
      {1319, u"Invalid Ref value"},
      {1320, u"Chain isn't exists"},
      {1321, u"B+tree is absent"},
      {1322, u"Invalid B+tree selector"},
      {1323, u"Cannot delete opened B+tree"},
      {1324, u"Key and Ref isn't found in b+tree"},
      {1326, u"Incorrect DB version"},
      {1327, u"Not inside transaction"},
      {1328, u"Write transaction is not allowed for file in r/o mode"},
      {1330, u"Transaction alrady is opened"},
      {1331, u"Updating transaction isn't allowed in r/o mode"},
      {1332, u"Timeout in begin transaction"},
      {1333, u"Duplicate key isn't allowed in B+tree"},
      {1334, u"Wrong chain's internal structure found in Term_delete"},
  };
  for (const auto& [code, text] : table) {
    auto e = raisedBy([&] { raiseError(static_cast<ErrorCode>(code)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), code);
    EXPECT_EQ(e->description(), text) << code;
  }
  auto os = raisedBy([] { raiseSystemError(5); });
  ASSERT_TRUE(os);
  EXPECT_EQ(os->code(), 1336u);
  EXPECT_EQ(os->description(), u"OS error: 5");
  auto copy = raisedBy([] { ZRK::Kernel::ZRK_ErrorExit(copyFailed); });
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->code(), 777u);
  // A drive that is no letter.
  EXPECT_EQ(raisedCode([] { FILEDESCR::Open(u"1:\\x.zdb", Layout::wide, {}); }), chainDB_InvalidDBFileName);
}

}  // namespace
}  // namespace chainDB::testing

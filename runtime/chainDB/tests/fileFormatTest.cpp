// The file format: header fields in both layouts, a new file's blocks, and
// which files a layout opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/chainDB/byteImage.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

// A header whose every written field has a value of its own.
FileHeader distinctHeader() {
  FileHeader h;
  uint32_t next = 0x01020304;
  auto value = [&] { return next += 0x01010101; };
  h.kind = 2;
  h.version = value();
  h.modeBits = value();
  h.sharedReadOnly = 1;
  h.shareMode = 2;
  h.retryCount = value();
  h.retryDelay = value();
  h.readTransaction = true;
  h.readerSlot = 200;
  h.loaded = true;
  h.inTransaction = true;
  h.updatedByOther = true;
  h.drive = value();
  h.updateMarker = true;
  for (ChangeCounter* c : {&h.headerCounter, &h.chainNames.counter, &h.chainTable.counter, &h.btreeNames.counter,
                           &h.btreeTable.counter, &h.directory.counter, &h.freeList.counter}) {
    c->words = {value(), value(), value()};
  }
  for (StoredPart* part : {&h.chainNames, &h.chainTable, &h.btreeNames, &h.btreeTable, &h.directory, &h.freeList}) {
    part->position = value();
    part->dirty = true;
  }
  h.freeBtreeSlotHead = value();
  h.freeSelectorHead = value();
  h.blockMode = true;
  h.currentBlock = value();
  h.lastIndex = value();
  h.currentBlockPosition = value();
  h.freeReferenceHead = value();
  h.cachedReference = value();
  h.cachedRecord = {value(), value(), value()};
  h.liveReferences = value();
  h.bytesInUse = value();
  h.freeChainSlotHead = value();
  h.highestSlot = value();
  h.noReuse = true;
  h.blocksCached = true;
  h.endOfData = value();
  return h;
}

class Layouts : public ::testing::TestWithParam<Layout> {};

TEST_P(Layouts, HeaderFieldsRoundTripAtTheirOffsets) {
  Layout layout = GetParam();
  FileHeader h = distinctHeader();
  std::vector<uint8_t> bytes(headerBytes(layout));
  encodeHeader(h, layout, bytes);
  EXPECT_EQ(decodeHeader(bytes, layout), h);
  EXPECT_TRUE(hasSignature(bytes, layout));

  struct Field {
    uint32_t wideOffset;
    uint32_t value;
  } fields[] = {
      {0x18, h.version}, {0x44, h.headerCounter.words[0]}, {0x64, h.chainNames.position},
      {0x7C, h.chainTable.position}, {0x84, h.btreeNames.position}, {0x9C, h.btreeTable.position},
      {0xC0, h.freeSelectorHead}, {0xC8, h.directory.position}, {0xEC, h.freeReferenceHead},
      {0xF8, h.cachedRecord.previous}, {0x104, h.freeList.position}, {0x11C, h.bytesInUse},
      {0x124, h.highestSlot}, {0x134, h.endOfData},
  };
  for (const Field& f : fields) {
    EXPECT_EQ(getU32(&bytes[fieldOffset(f.wideOffset, layout)]), f.value) << std::hex << f.wideOffset;
  }
  EXPECT_EQ(bytes[0], 2);
  EXPECT_EQ(bytes[fieldOffset(0x40, layout)], 1);
  EXPECT_EQ(bytes[fieldOffset(0x128, layout)], 1);
  // The live pointers are written as zeros.
  for (uint32_t pointer : {0x04u, 0x38u, 0x50u, 0x68u, 0x80u, 0x98u, 0xB4u, 0xB8u, 0xBCu, 0xC4u, 0x100u, 0x12Cu}) {
    EXPECT_EQ(getU32(&bytes[fieldOffset(pointer, layout)]), 0u) << std::hex << pointer;
  }
}

TEST_P(Layouts, NewFileIsHeaderAndLockAreaThenItsTables) {
  Layout layout = GetParam();
  DatabaseFiles files;
  auto db = FILEDESCR::Create(files.name(), Kind::file, layout);
  const FileHeader& h = db->header;
  // 576 bytes (narrow 568) before the first table: the chain names land there.
  EXPECT_EQ(h.chainNames.position, dataStart(layout));
  EXPECT_EQ(dataStart(layout), layout == Layout::wide ? 576u : 568u);
  uint32_t tables = 16 + 20 + (20 + 64 * 4) + 20 + 16 + 5120;
  EXPECT_EQ(h.endOfData, dataStart(layout) + tables);
  EXPECT_EQ(h.bytesInUse, h.endOfData);
  db->Close();

  std::vector<uint8_t> bytes = fileBytes(files.hostPath());
  EXPECT_EQ(bytes.size(), dataStart(layout) + tables);
  FileHeader stored = decodeHeader(bytes, layout);
  EXPECT_EQ(stored.version, layout == Layout::wide ? 700u : 303u);
  EXPECT_EQ(stored.kind, 2);
  EXPECT_FALSE(stored.updateMarker);
  EXPECT_EQ(stored.headerCounter.words, (std::array<uint32_t, 3>{2, 0, 0}));  // 1, saved once
  EXPECT_EQ(stored.chainNames.counter.words, (std::array<uint32_t, 3>{2, 0, 0}));
  EXPECT_EQ(stored.shareMode, 3);
  EXPECT_EQ(stored.freeSelectorHead, noFreeSelector);
  std::vector<uint8_t> signature(bytes.begin() + 8, bytes.begin() + 8 + (layout == Layout::wide ? 16 : 8));
  std::vector<uint8_t> expected = layout == Layout::wide
                                      ? std::vector<uint8_t>{'z', 0, 'a', 0, 'r', 0, 'n', 0, 'i', 0, 'k', 0, 0, 0, 0, 0}
                                      : std::vector<uint8_t>{'z', 'a', 'r', 'n', 'i', 'k', 0, 0};
  EXPECT_EQ(signature, expected);
}

TEST_P(Layouts, ReopenedFileKeepsItsContents) {
  Layout layout = GetParam();
  DatabaseFiles files;
  Ref r;
  {
    auto db = FILEDESCR::Create(files.name(), Kind::file, layout);
    r = ChainInsertz(*db, u"c", imageOf("kept"));
    db->Close();
  }
  auto db = FILEDESCR::Open(files.name(), layout, {});
  EXPECT_EQ(textOf(termImage(*db, r)), "kept");
  EXPECT_TRUE(invariantWalk(*db, true).empty());
}

INSTANTIATE_TEST_SUITE_P(ChainDB, Layouts, ::testing::Values(Layout::wide, Layout::narrow));

TEST(FileFormat, LayoutsRefuseEachOthersFiles) {
  DatabaseFiles files;
  FILEDESCR::Create(files.name("wide.zdb"), Kind::file, Layout::wide)->Close();
  FILEDESCR::Create(files.name("narrow.zdb"), Kind::file, Layout::narrow)->Close();
  unsigned wideAsNarrow = raisedCode([&] { FILEDESCR::Open(files.name("wide.zdb"), Layout::narrow, {}); });
  unsigned narrowAsWide = raisedCode([&] { FILEDESCR::Open(files.name("narrow.zdb"), Layout::wide, {}); });
  EXPECT_TRUE(wideAsNarrow == chainDB_InvalidDB || wideAsNarrow == chainDB_IncorrectDBVersion) << wideAsNarrow;
  EXPECT_TRUE(narrowAsWide == chainDB_InvalidDB || narrowAsWide == chainDB_IncorrectDBVersion) << narrowAsWide;
}

TEST(FileFormat, VersionsEachLayoutOpens) {
  struct Case {
    Layout layout;
    uint32_t version;
    unsigned error;  // 0: opens
  } cases[] = {
      {Layout::wide, 700, 0},   {Layout::wide, 303, 0},   {Layout::wide, 302, 0},
      {Layout::narrow, 303, 0}, {Layout::narrow, 302, 0}, {Layout::narrow, 700, chainDB_InvalidDB},
      {Layout::wide, 701, chainDB_IncorrectDBVersion},     {Layout::narrow, 0, chainDB_IncorrectDBVersion},
  };
  for (const Case& c : cases) {
    DatabaseFiles files;
    FILEDESCR::Create(files.name(), Kind::file, c.layout)->Close();
    patchWord(files.hostPath(), fieldOffset(0x18, c.layout), c.version);
    EXPECT_EQ(raisedCode([&] { FILEDESCR::Open(files.name(), c.layout, {}); }), c.error) << c.version;
  }
}

TEST(FileFormat, SignatureMismatchIsMarkedInvalid) {
  DatabaseFiles files;
  FILEDESCR::Create(files.name(), Kind::file, Layout::wide)->Close();
  patchFile(files.hostPath(), 8, imageOf("Z"));
  EXPECT_EQ(raisedCode([&] { FILEDESCR::Open(files.name(), Layout::wide, {}); }), chainDB_InvalidDB);
}

TEST(FileFormat, InterruptedUpdateLeavesTheFileMarkedInvalid) {
  DatabaseFiles files;
  {
    auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
    db->Close();
    db = FILEDESCR::Open(files.name(), Layout::wide, {});
    ChainInsertz(*db, u"c", imageOf("x"));
    EXPECT_TRUE(storedHeader(files.hostPath(), Layout::wide).updateMarker);  // written at the first change
    // Dropped without a close, as a killed process would leave it.
  }
  EXPECT_EQ(raisedCode([&] { FILEDESCR::Open(files.name(), Layout::wide, {}); }), chainDB_InvalidDB);
  auto db = FILEDESCR::Open(files.name(), Layout::wide, {.acceptInvalid = true});
  EXPECT_TRUE(db->header.updateMarker);
  db->Close();
  EXPECT_NO_THROW(FILEDESCR::Open(files.name(), Layout::wide, {}));
}

// A save writes the data, forces it to disk, and only then writes the
// header without the marker (and forces that): after a power loss the
// header never describes blocks the disk does not hold.
TEST(FileFormat, ASaveForcesTheDataBeforeTheHeader) {
  using zrk::platform::RandomAccessFile;
  DatabaseFiles files;
  auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
  ChainInsertz(*db, u"c", imageOf(std::string(5000, 'd')));
  std::vector<std::pair<RandomAccessFile::Change, uint64_t>> calls;
  RandomAccessFile::setChangeHook([&](RandomAccessFile::Change change, uint64_t at) { calls.emplace_back(change, at); });
  db->Flush();
  RandomAccessFile::setChangeHook(nullptr);
  using C = RandomAccessFile::Change;
  ASSERT_GE(calls.size(), 4u);
  size_t n = calls.size();
  EXPECT_EQ(calls[n - 1], std::make_pair(C::flush, uint64_t{0}));
  EXPECT_EQ(calls[n - 2], std::make_pair(C::write, uint64_t{0})) << "the header";
  EXPECT_EQ(calls[n - 3], std::make_pair(C::flush, uint64_t{0})) << "the data forced first";
  for (size_t i = 0; i + 3 < n; ++i) {
    EXPECT_EQ(calls[i].first, C::write);
    EXPECT_GE(calls[i].second, dataStart(Layout::wide)) << "only data before the header";
  }
}

TEST(FileFormat, BlockServicesCalledDirectlyMarkTheFileToo) {
  DatabaseFiles files;
  auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
  Position p = DB_alloc_dbase(*db, 64);
  db->Flush();
  EXPECT_FALSE(storedHeader(files.hostPath(), Layout::wide).updateMarker);
  DB_release_dbase(*db, p, 64);
  EXPECT_TRUE(storedHeader(files.hostPath(), Layout::wide).updateMarker);
}

TEST(FileFormat, MissingFileIsUnableToOpen) {
  DatabaseFiles files;
  EXPECT_EQ(raisedCode([&] { FILEDESCR::Open(files.name("absent.zdb"), Layout::wide, {}); }), chainDB_UnableOpenDB);
}

TEST(FileFormat, OtherSystemFailuresAreOsErrorsWithTheirCode) {
  DatabaseFiles files;
  auto e = ZRK::Kernel::testing::raisedBy([&] { FILEDESCR::Create(files.name("no\\such\\folder.zdb"), Kind::file, Layout::wide); });
  ASSERT_TRUE(e);
  // A missing folder is ENOENT too.
  EXPECT_EQ(e->code(), chainDB_UnableOpenDB);
  auto folderAsFile = ZRK::Kernel::testing::raisedBy([&] { FILEDESCR::Open(files.name(""), Layout::wide, {}); });
  ASSERT_TRUE(folderAsFile);
  EXPECT_EQ(folderAsFile->code(), chainDB_OSNativeError);
  EXPECT_EQ(folderAsFile->description(), u"OS error: 21");  // EISDIR
}

}  // namespace
}  // namespace chainDB::testing

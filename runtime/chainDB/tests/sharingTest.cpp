// Sharing one file between opens and processes: share modes, the
// transaction locks with their retries, and what a begin reloads.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/databaseLifecycle.h"
#include "runtime/chainDB/lockArea.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/forkedProcess.h"

namespace chainDB::testing {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int readMode = 1, updateMode = 2;
constexpr uint32_t readWrite = 0, readOnly = 1;
constexpr uint32_t shareAll = FILEDESCR::sharedReadWrite;

class Sharing : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that waits on a lock nobody gives back fails here, not hangs.
    ::alarm(120);
    auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
    ChainInsertz(*db, u"c", imageOf("first"));
    BtCreate6(*db, u"t", 8, 2, false);
    BtCreate6(*db, u"u", 8, 2, false);
    db->Close();
  }
  void TearDown() override { ::alarm(0); }

  std::unique_ptr<FILEDESCR> share(uint32_t access = readWrite, uint32_t share = shareAll) {
    return FILEDESCR::OpenShare(files.name(), Layout::wide, access == readOnly, share);
  }
  std::vector<std::string> terms(FILEDESCR& db) {
    std::vector<std::string> seen;
    ChainTerms(db, u"c", [&](Ref, ZRK::Kernel::TBinary image) { seen.push_back(textOf(image)); });
    return seen;
  }

  DatabaseFiles files;
};

// Which second open a first one admits, as the system's share modes decide.
TEST_F(Sharing, ShareModesDecideWhoMayOpen) {
  using Open = std::function<std::unique_ptr<FILEDESCR>()>;
  const std::u16string name = files.name();
  Open exclusive = [&] { return FILEDESCR::Open(name, Layout::wide, {}); };
  Open reading = [&] { return FILEDESCR::Open(name, Layout::wide, {.readOnly = true}); };
  Open sharedAll = [&] { return FILEDESCR::OpenShare(name, Layout::wide, false, FILEDESCR::sharedReadWrite); };
  Open sharedRead = [&] { return FILEDESCR::OpenShare(name, Layout::wide, false, FILEDESCR::sharedRead); };
  Open readerSharingAll = [&] { return FILEDESCR::OpenShare(name, Layout::wide, true, FILEDESCR::sharedReadWrite); };
  Open alone = [&] { return FILEDESCR::OpenShare(name, Layout::wide, false, 7); };
  struct Case {
    const char* what;
    Open first, second;
    bool admitted;
  } cases[] = {
      {"exclusive, exclusive", exclusive, exclusive, false},
      {"exclusive, reading", exclusive, reading, false},
      {"reading, reading", reading, reading, true},
      {"reading, writer sharing all", reading, sharedAll, false},
      {"reading, reader sharing all", reading, readerSharingAll, true},
      {"sharing all, sharing all", sharedAll, sharedAll, true},
      {"sharing all, reading", sharedAll, reading, false},
      {"sharing reads, reader sharing all", sharedRead, readerSharingAll, true},
      {"sharing reads, writer sharing all", sharedRead, sharedAll, false},
      {"reader sharing all, sharing reads", readerSharingAll, sharedRead, true},
      {"alone, reader sharing all", alone, readerSharingAll, false},
  };
  for (const Case& c : cases) {
    auto first = c.first();
    unsigned code = raisedCode([&] { c.second(); });
    EXPECT_EQ(code, c.admitted ? 0u : unsigned{chainDB_DBAlreadyOpen}) << c.what;
  }
  // A held file is neither emptied by Create nor deleted.
  auto held = exclusive();
  Databases databases(Layout::wide);
  EXPECT_EQ(raisedCode([&] { FILEDESCR::Create(name, Kind::file, Layout::wide); }), chainDB_DBAlreadyOpen);
  EXPECT_EQ(raisedCode([&] { databases.Delete(name, 2); }), chainDB_DBAlreadyOpen);
  EXPECT_EQ(terms(*held), std::vector<std::string>{"first"});
}

// An update holds the reader range: a reader's begin waits for its end,
// then loads what it wrote and says so.
TEST_F(Sharing, AReaderWaitsForTheWriterAndReloads) {
  auto reader = share();
  reader->BeginTransaction(readMode);
  EXPECT_FALSE(reader->Updated());
  reader->EndTransaction();
  ForkedProcess writer([&](Channel parent) {
    auto db = share();
    db->BeginTransaction(updateMode);
    parent.send(1);
    std::this_thread::sleep_for(milliseconds(300));
    ChainInsertz(*db, u"c", imageOf("second"));
    db->EndTransaction();
  });
  ASSERT_EQ(writer.receive(), 1u);
  reader->BeginTransaction(readMode);
  EXPECT_TRUE(reader->Updated());
  EXPECT_EQ(terms(*reader), (std::vector<std::string>{"first", "second"}));
  reader->EndTransaction();
  EXPECT_EQ(writer.wait(), 0);
}

// A begin reads the header and, when another process saved since, only
// the parts whose change counters moved; trees it did not change keep
// their selectors' nodes and do not count as updated.
TEST_F(Sharing, ABeginReloadsOnlyWhatChanged) {
  auto reader = share(readOnly);
  reader->BeginTransaction(readMode);
  uint64_t firstLoad = reader->fileReads();
  SelectorId t = BtOpen(*reader, u"t"), u = BtOpen(*reader, u"u");
  reader->EndTransaction();

  uint64_t before = reader->fileReads();
  reader->BeginTransaction(readMode);
  EXPECT_EQ(reader->fileReads() - before, 1u) << "nothing changed: the header alone";
  EXPECT_FALSE(reader->Updated());
  reader->EndTransaction();

  ForkedProcess writer([&](Channel) {
    auto db = share();
    db->BeginTransaction(updateMode);
    KeyInsert(*db, BtOpen(*db, u"t"), u"key", 7);
    db->EndTransaction();
  });
  ASSERT_EQ(writer.wait(), 0);
  before = reader->fileReads();
  reader->BeginTransaction(readMode);
  uint64_t reads = reader->fileReads() - before;
  EXPECT_GT(reads, 1u);
  EXPECT_LT(reads, firstLoad) << "less than a whole load";
  EXPECT_TRUE(reader->Updated());
  EXPECT_TRUE(BtUpdated(*reader, t));
  EXPECT_FALSE(BtUpdated(*reader, u));
  EXPECT_EQ(KeySearch_o(*reader, t, u"key"), 7u);
  reader->EndTransaction();
  reader->BeginTransaction(readMode);
  EXPECT_FALSE(BtUpdated(*reader, t)) << "cleared by the end";
  EXPECT_TRUE(reader->Updated()) << "until the database is opened again";
  reader->EndTransaction();
}

// 255 readers hold the 255 reader bytes at once; the 256th waits for one.
TEST_F(Sharing, TwoHundredFiftyFiveReadersAndOneWaiting) {
  ForkedProcess readers([&](Channel parent) {
    std::vector<std::unique_ptr<FILEDESCR>> held;
    for (uint32_t i = 0; i < readerSlots; ++i) {
      held.push_back(share(readOnly));
      // No sleep between tries: a reader tries the next byte at once.
      held.back()->SetRetry(0, 1000);
      held.back()->BeginTransaction(readMode);
    }
    parent.send(1);
    parent.receive();
    held.front()->EndTransaction();
    parent.send(2);
    parent.receive();
  });
  ASSERT_EQ(readers.receive(), 1u);
  auto last = share(readOnly);
  last->SetRetry(1, 3);
  EXPECT_EQ(raisedCode([&] { last->BeginTransaction(readMode); }), chainDB_TimeOutTransaction);
  readers.send(0);
  ASSERT_EQ(readers.receive(), 2u);
  last->SetRetry(0, 1000);
  last->BeginTransaction(readMode);
  EXPECT_EQ(terms(*last), std::vector<std::string>{"first"});
  last->EndTransaction();
  readers.send(0);
  EXPECT_EQ(readers.wait(), 0);
}

// SetRetry(1, 3): three retries of 10 ms, then 1332; the default budget
// (100 of 100 ms) would wait ten seconds.
TEST_F(Sharing, RetriesRunOutWithTimeout) {
  ForkedProcess writer([&](Channel parent) {
    auto db = share();
    db->BeginTransaction(updateMode);
    parent.send(1);
    parent.receive();
  });
  ASSERT_EQ(writer.receive(), 1u);
  auto reader = share(readOnly);
  reader->SetRetry(1, 3);
  auto start = Clock::now();
  EXPECT_EQ(raisedCode([&] { reader->BeginTransaction(readMode); }), chainDB_TimeOutTransaction);
  auto waited = Clock::now() - start;
  EXPECT_GE(waited, milliseconds(30));
  EXPECT_LT(waited, milliseconds(5000));
  writer.send(0);
  EXPECT_EQ(writer.wait(), 0);
  // The gate was given back: another open takes it without a retry.
  auto other = share(readOnly);
  other->SetRetry(0, 0);
  other->BeginTransaction(readMode);
  other->EndTransaction();
}

// Nothing in the process can end its own transaction: a second begin is
// 1330 at once, whatever the budget.
TEST_F(Sharing, ABeginInsideATransactionFailsAtOnce) {
  auto shared = share();
  shared->BeginTransaction(readMode);
  auto start = Clock::now();
  EXPECT_EQ(raisedCode([&] { shared->BeginTransaction(readMode); }), chainDB_AlreadyOpenTransaction);
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  shared->EndTransaction();
  EXPECT_EQ(raisedCode([&] { shared->EndTransaction(); }), chainDB_NotInTransaction);

  auto reader = share(readOnly);
  EXPECT_EQ(raisedCode([&] { reader->BeginTransaction(updateMode); }), chainDB_WriteROTransaction);
  EXPECT_EQ(raisedCode([&] { ChainFirst(*reader, u"c"); }), chainDB_NotInTransaction);
  reader->BeginTransaction(readMode);
  EXPECT_EQ(raisedCode([&] { ChainInsertz(*reader, u"c", imageOf("x")); }), chainDB_UpdatingROTransaction);
  reader->EndTransaction();
}

// A process killed inside an update leaves the file marked invalid: opens
// and begins refuse it (the refused begin gives its locks back), and
// OpenInvalid opens it.
TEST_F(Sharing, AnUpdateKilledMidwayLeavesTheMarker) {
  ForkedProcess writer([&](Channel parent) {
    auto db = share();
    db->BeginTransaction(updateMode);
    ChainInsertz(*db, u"c", imageOf("lost"));
    parent.send(1);
    ::pause();
  });
  ASSERT_EQ(writer.receive(), 1u);
  writer.kill();
  writer.wait();
  EXPECT_EQ(raisedCode([&] { FILEDESCR::Open(files.name(), Layout::wide, {}); }), chainDB_InvalidDB);
  auto shared = share();
  EXPECT_EQ(raisedCode([&] { shared->BeginTransaction(readMode); }), chainDB_InvalidDB);
  auto other = share();
  other->SetRetry(0, 0);
  EXPECT_EQ(raisedCode([&] { other->BeginTransaction(updateMode); }), chainDB_InvalidDB);
  other.reset();
  shared.reset();
  auto db = FILEDESCR::Open(files.name(), Layout::wide, {.acceptInvalid = true});
  EXPECT_TRUE(db->header.updateMarker);
  EXPECT_EQ(terms(*db), std::vector<std::string>{"first"});
}

}  // namespace
}  // namespace chainDB::testing

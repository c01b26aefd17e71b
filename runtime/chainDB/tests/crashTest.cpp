// Processes killed at any point: a child runs a seeded workload, saving and
// logging after each batch, and dies before its n-th change of a file (for
// every n in turn, through the platform's change hook) or at a random
// moment. What it leaves either refuses to open as marked invalid or holds
// exactly the state after the last batch it logged or the one after it,
// and passes the invariant walk; opening it despite the marker never
// crashes. Three workloads: an exclusive file from Create on, a shared
// file changed in update transactions, and a Copy into a new file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/chainDB/chains.h"
#include "runtime/chainDB/databaseCopy.h"
#include "runtime/chainDB/tests/databaseDump.h"
#include "runtime/chainDB/tests/databaseFixture.h"
#include "runtime/chainDB/tests/forkedProcess.h"
#include "runtime/chainDB/tests/invariantWalk.h"

namespace chainDB::testing {
namespace {

using zrk::platform::RandomAccessFile;

constexpr int batches = 4;
constexpr int operationsPerBatch = 6;
constexpr uint32_t ended = 0xFFFFFFFF;

// Seeded changes of three chains and one tree; it keeps what is live so
// that deletes find something, and gives the same calls in every process.
class Workload {
 public:
  explicit Workload(uint32_t seed) : rng_(seed) {}

  void batch(FILEDESCR& db, SelectorId tree) {
    for (int i = 0; i < operationsPerBatch; ++i) {
      uint32_t what = pick(10);
      std::u16string chain = u"chain" + std::u16string(1, u'0' + static_cast<char16_t>(pick(3)));
      auto& live = terms_[chain];
      if (what < 4 || live.empty()) {
        Ref r = pick(2) ? ChainInsertz(db, chain, image()) : ChainInserta(db, chain, image());
        live.push_back(r);
      } else if (what < 6) {
        TermReplace(db, live[pick(live.size())], image());
      } else if (what < 8) {
        size_t at = pick(live.size());
        TermDelete(db, chain, live[at]);
        live.erase(live.begin() + static_cast<ptrdiff_t>(at));
      } else if (what < 9 || entries_.empty()) {
        std::u16string key = u"k" + std::u16string(1, u'a' + static_cast<char16_t>(pick(20)));
        Ref r = pick(1000);
        KeyInsert(db, tree, key, r);
        entries_.emplace_back(key, r);
      } else {
        size_t at = pick(entries_.size());
        KeyDelete(db, tree, entries_[at].first, entries_[at].second);
        entries_.erase(entries_.begin() + static_cast<ptrdiff_t>(at));
      }
    }
  }

 private:
  uint32_t pick(size_t n) { return std::uniform_int_distribution<uint32_t>(0, static_cast<uint32_t>(n) - 1)(rng_); }
  std::vector<uint8_t> image() {
    std::vector<uint8_t> bytes(pick(8) == 0 ? 1500 + pick(1500) : 1 + pick(200));
    for (auto& b : bytes) b = static_cast<uint8_t>(pick(256));
    return bytes;
  }

  std::mt19937 rng_;
  std::map<std::u16string, std::vector<Ref>> terms_;
  std::vector<std::pair<std::u16string, Ref>> entries_;
};

// One workload: how to prepare the files, and what the child runs; step
// i's end is logged as i (step 0: the database made).
struct Scenario {
  const char* name;
  std::function<void(DatabaseFiles&)> prepare;
  std::function<void(DatabaseFiles&, const std::function<void(uint32_t)>& logged)> run;
  // The file whose state is checked.
  std::string checked;
};

SelectorId treeOf(FILEDESCR& db) { return BtOpen(db, u"tree"); }

const Scenario scenarios[] = {
    {"exclusive", [](DatabaseFiles&) {},
     [](DatabaseFiles& files, const std::function<void(uint32_t)>& logged) {
       auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
       logged(0);
       Workload work(7);
       SelectorId tree = 0;
       for (uint32_t b = 1; b <= batches; ++b) {
         if (b == 1) tree = BtCreate6(*db, u"tree", 4, 2, true);
         work.batch(*db, tree);
         db->Flush();
         logged(b);
       }
       db->Close();
     },
     "test.zdb"},
    {"shared",
     [](DatabaseFiles& files) {
       auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
       BtCreate6(*db, u"tree", 4, 2, true);
       db->Close();
     },
     [](DatabaseFiles& files, const std::function<void(uint32_t)>& logged) {
       auto db = FILEDESCR::OpenShare(files.name(), Layout::wide, false, FILEDESCR::sharedReadWrite);
       logged(0);
       Workload work(11);
       SelectorId tree = 0;
       for (uint32_t b = 1; b <= batches; ++b) {
         db->BeginTransaction(2);
         if (b == 1) tree = treeOf(*db);
         work.batch(*db, tree);
         db->EndTransaction();
         logged(b);
       }
       db->Close();
     },
     "test.zdb"},
    {"copy",
     [](DatabaseFiles& files) {
       auto db = FILEDESCR::Create(files.name(), Kind::file, Layout::wide);
       SelectorId tree = BtCreate6(*db, u"tree", 4, 2, true);
       Workload work(13);
       for (int b = 0; b < batches; ++b) work.batch(*db, tree);
       db->Close();
     },
     [](DatabaseFiles& files, const std::function<void(uint32_t)>& logged) {
       auto source = FILEDESCR::Open(files.name(), Layout::wide, {.readOnly = true});
       Copy(*source, files.name("copy.zdb"), Kind::file);
       logged(0);
     },
     "copy.zdb"},
};

class KilledAnywhere : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    ::alarm(600);
    fresh();
    // The states the workload passes through (copies of the file at each
    // step it logs), and how many changes of files it makes.
    std::vector<std::string> snapshots;
    RandomAccessFile::setChangeHook([&](RandomAccessFile::Change, uint64_t) { ++changes; });
    auto start = std::chrono::steady_clock::now();
    GetParam().run(files, [&](uint32_t) {
      snapshots.push_back("state" + std::to_string(snapshots.size()) + ".zdb");
      std::filesystem::copy_file(checkedPath(), files.hostPath(snapshots.back()));
    });
    duration = std::chrono::steady_clock::now() - start;
    RandomAccessFile::setChangeHook(nullptr);
    for (const std::string& snapshot : snapshots) {
      auto db = FILEDESCR::Open(files.name(snapshot), Layout::wide, {});
      states.push_back(dumpOf(*db));
    }
  }
  void TearDown() override { ::alarm(0); }

  void fresh() {
    std::filesystem::remove(files.hostPath());
    std::filesystem::remove(checkedPath());
    GetParam().prepare(files);
  }
  std::string checkedPath() { return files.hostPath(GetParam().checked); }

  // Runs the workload in a child that dies before its n-th change (0: at
  // delay), and checks what it left.
  void killAndCheck(uint64_t n, std::chrono::microseconds delay) {
    fresh();
    ForkedProcess child([&](Channel parent) {
      uint64_t seen = 0;
      if (n != 0) {
        RandomAccessFile::setChangeHook([&](RandomAccessFile::Change, uint64_t) {
          if (++seen == n) ::kill(::getpid(), SIGKILL);
        });
      }
      GetParam().run(files, [&](uint32_t step) { parent.send(step); });
      ::pause();  // a random kill may come late
    });
    if (n == 0) {
      std::this_thread::sleep_for(delay);
      child.kill();
    }
    int64_t last = -1;
    for (uint32_t step = child.receive(); step != ended; step = child.receive()) last = step;
    if (n != 0) {
      child.kill();
      EXPECT_EQ(child.wait(), -1);
    } else {
      child.wait();
    }
    std::string where = std::string(GetParam().name) + ", change " + std::to_string(n) + ", delay " +
                        std::to_string(delay.count()) + " us, last logged " + std::to_string(last);
    check(last, where);
  }

  void check(int64_t last, const std::string& where) {
    std::u16string name = files.name(GetParam().checked);
    std::error_code error;
    uint64_t size = std::filesystem::file_size(checkedPath(), error);
    std::unique_ptr<FILEDESCR> db;
    auto refused = raisedBy([&] { db = FILEDESCR::Open(name, Layout::wide, {}); });
    if (refused) {
      bool neverWritten = !error && size < headerBytes(Layout::wide);
      unsigned expected = error ? chainDB_UnableOpenDB : neverWritten ? chainDB_ReadWrongNumberBytes : chainDB_InvalidDB;
      EXPECT_EQ(refused->code(), expected) << where;
      EXPECT_LT(last + 1, static_cast<int64_t>(states.size())) << where << ": the last state must open";
    } else {
      std::string dump = dumpOf(*db);
      bool lastState = last >= 0 && dump == states[last];
      bool nextState = last + 1 < static_cast<int64_t>(states.size()) && dump == states[last + 1];
      EXPECT_TRUE(lastState || nextState) << where << "\n" << dump;
      auto problems = invariantWalk(*db, true);
      EXPECT_TRUE(problems.empty()) << where << ": " << problems.front();
      db->Close();
    }
    db.reset();
    // Whatever is left, opening it despite its marker and reading it all
    // raises at most.
    raisedBy([&] {
      auto invalid = FILEDESCR::Open(name, Layout::wide, {.acceptInvalid = true});
      dumpOf(*invalid);
      invariantWalk(*invalid, false);
    });
  }

  DatabaseFiles files;
  std::vector<std::string> states;
  uint64_t changes = 0;
  std::chrono::steady_clock::duration duration{};
};

TEST_P(KilledAnywhere, LeavesTheLastStateOrAFileMarkedInvalid) {
  ASSERT_FALSE(states.empty());
  for (uint64_t n = 1; n <= changes; ++n) {
    killAndCheck(n, {});
    if (HasFailure()) return;
  }
  std::mt19937 rng(5);
  auto longest = std::chrono::duration_cast<std::chrono::microseconds>(duration) * 2;
  for (int i = 0; i < 5; ++i) {
    killAndCheck(0, std::chrono::microseconds(std::uniform_int_distribution<int64_t>(0, longest.count())(rng)));
    if (HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(ChainDB, KilledAnywhere, ::testing::ValuesIn(scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace chainDB::testing

// Shared read transactions: a file opened for sharing, each transaction a
// begin, one keyed lookup with its record read, and an end (chainDB),
// beside SQLite's BEGIN, the same SELECT and COMMIT on a table of the same
// keys and values. Both files hold 10 000 records; lookups cycle through
// the keys in a shuffled order. Google Benchmark gives the time of one
// transaction each; their ratio is what to compare.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/chainDB/benchRecords.h"
#include "foundation/path.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/btreeCatalog.h"
#include "runtime/chainDB/chains.h"

namespace {

using namespace chainDBBench;

constexpr size_t recordCount = 10000;

struct Records {
  std::vector<std::string> keys;
  std::vector<std::vector<uint8_t>> values;
  std::vector<size_t> lookups;

  Records() {
    std::mt19937 rng(20240602);
    for (size_t i = 0; i < recordCount; ++i) {
      keys.push_back(keyOf(i));
      values.push_back(valueOf(i));
      lookups.push_back(i);
    }
    std::shuffle(lookups.begin(), lookups.end(), rng);
  }
};

const Records& records() {
  static const Records r;
  return r;
}

std::u16string wideKey(const std::string& key) { return std::u16string(key.begin(), key.end()); }

void chainDBSharedRead(benchmark::State& state) {
  const Records& w = records();
  std::string file = scratchFile("sharedReadBench.zdb");
  std::u16string name = zrk::path::fromHostPath(file);
  {
    auto db = chainDB::FILEDESCR::Create(name, chainDB::Kind::file, chainDB::Layout::wide);
    chainDB::SelectorId index = chainDB::BtCreate6(*db, u"index", keyLength, order, false);
    for (size_t i = 0; i < recordCount; ++i) {
      chainDB::KeyInsert(*db, index, wideKey(w.keys[i]), chainDB::ChainInsertz(*db, u"records", w.values[i]));
    }
    db->Close();
  }
  auto db = chainDB::FILEDESCR::OpenShare(name, chainDB::Layout::wide, true, 1);
  db->BeginTransaction(1);
  chainDB::SelectorId index = chainDB::BtOpen(*db, u"index");
  db->EndTransaction();
  size_t next = 0;
  for (auto _ : state) {
    size_t i = w.lookups[next++ % recordCount];
    db->BeginTransaction(1);
    auto r = chainDB::KeySearch_o(*db, index, wideKey(w.keys[i]));
    ZRK::Kernel::TBinary value = chainDB::termImage(*db, *r);
    db->EndTransaction();
    if (std::memcmp(value, w.values[i].data(), valueBytes) != 0) state.SkipWithError("wrong value");
  }
  db->Close();
  std::filesystem::remove(file);
}

void sqliteSharedRead(benchmark::State& state) {
  const Records& w = records();
  std::string file = scratchFile("sharedReadBench.sqlite");
  sqlite3* db = nullptr;
  check(state, sqlite3_open(file.c_str(), &db), SQLITE_OK);
  fillSqlite(state, db, w.keys, w.values);
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
  sqlite3_prepare_v2(db, "SELECT v FROM records WHERE k = ?", -1, &select, nullptr);
  sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
  size_t next = 0;
  for (auto _ : state) {
    size_t i = w.lookups[next++ % recordCount];
    check(state, sqlite3_step(begin), SQLITE_DONE);
    sqlite3_reset(begin);
    sqlite3_bind_text(select, 1, w.keys[i].data(), static_cast<int>(w.keys[i].size()), SQLITE_STATIC);
    check(state, sqlite3_step(select), SQLITE_ROW);
    if (std::memcmp(sqlite3_column_blob(select, 0), w.values[i].data(), valueBytes) != 0) {
      state.SkipWithError("wrong value");
    }
    sqlite3_reset(select);
    check(state, sqlite3_step(commit), SQLITE_DONE);
    sqlite3_reset(commit);
  }
  sqlite3_finalize(begin);
  sqlite3_finalize(select);
  sqlite3_finalize(commit);
  sqlite3_close(db);
  std::filesystem::remove(file);
}

BENCHMARK(chainDBSharedRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(sqliteSharedRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

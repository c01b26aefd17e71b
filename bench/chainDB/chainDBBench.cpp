// Keyed records in a file: each record a term image in a chain, its key in
// a B+tree (chainDB), against a table with a text primary key (SQLite), on
// the same keys and values. One benchmark run inserts n records in random
// key order, saves, then looks every key up in another random order and
// reads its record. The counters give each phase's seconds, of the clock
// and of the processor (user and system time; on a shared machine the
// processor seconds compare better).
//
//   chainDBBench [--records=N]   (default 1000000)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/chainDB/benchRecords.h"
#include "foundation/path.h"
#include "runtime/chainDB/btree.h"
#include "runtime/chainDB/chains.h"

namespace {

using namespace chainDBBench;

size_t recordCount = 1000000;

struct Workload {
  std::vector<std::string> keys;  // in insertion order
  std::vector<size_t> lookups;    // indexes into keys, another order
  std::vector<std::vector<uint8_t>> values;

  explicit Workload(size_t n) {
    std::mt19937 rng(20240601);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::shuffle(order.begin(), order.end(), rng);
    for (size_t i : order) {
      keys.push_back(keyOf(i));
      values.push_back(valueOf(i));
    }
    lookups.resize(n);
    for (size_t i = 0; i < n; ++i) lookups[i] = i;
    std::shuffle(lookups.begin(), lookups.end(), rng);
  }
};

const Workload& workload() {
  static const Workload w(recordCount);
  return w;
}

// The clock's and the process's processor seconds since a start.
struct Stopwatch {
  std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
  std::clock_t processor = std::clock();

  void record(benchmark::State& state, const std::string& phase) {
    state.counters[phase + "_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    state.counters[phase + "_cpu_s"] = double(std::clock() - processor) / CLOCKS_PER_SEC;
    *this = Stopwatch();
  }
};

void chainDBRecords(benchmark::State& state) {
  const Workload& w = workload();
  std::string file = scratchFile("chainDBBench.zdb");
  for (auto _ : state) {
    Stopwatch watch;
    auto db = chainDB::FILEDESCR::Create(zrk::path::fromHostPath(file), chainDB::Kind::file, chainDB::Layout::wide);
    chainDB::SelectorId index = chainDB::BtCreate6(*db, u"index", keyLength, order, false);
    for (size_t i = 0; i < w.keys.size(); ++i) {
      chainDB::Ref r = chainDB::ChainInsertz(*db, u"records", w.values[i]);
      chainDB::KeyInsert(*db, index, std::u16string(w.keys[i].begin(), w.keys[i].end()), r);
    }
    db->Flush();
    watch.record(state, "insert");
    for (size_t i : w.lookups) {
      auto r = chainDB::KeySearch_o(*db, index, std::u16string(w.keys[i].begin(), w.keys[i].end()));
      ZRK::Kernel::TBinary value = chainDB::termImage(*db, *r);
      if (std::memcmp(value, w.values[i].data(), valueBytes) != 0) state.SkipWithError("wrong value");
    }
    watch.record(state, "lookup");
    db->Close();
    state.counters["file_MB"] = std::filesystem::file_size(file) / 1e6;
  }
  std::filesystem::remove(file);
}

void sqliteRecords(benchmark::State& state) {
  const Workload& w = workload();
  std::string file = scratchFile("chainDBBench.sqlite");
  for (auto _ : state) {
    Stopwatch watch;
    sqlite3* db = nullptr;
    check(state, sqlite3_open(file.c_str(), &db), SQLITE_OK);
    fillSqlite(state, db, w.keys, w.values);
    watch.record(state, "insert");
    // One read transaction, as the chained database is inside one from its
    // opening on (autocommit would lock and check the file per lookup).
    check(state, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT v FROM records WHERE k = ?", -1, &select, nullptr);
    for (size_t i : w.lookups) {
      sqlite3_bind_text(select, 1, w.keys[i].data(), static_cast<int>(w.keys[i].size()), SQLITE_STATIC);
      check(state, sqlite3_step(select), SQLITE_ROW);
      if (std::memcmp(sqlite3_column_blob(select, 0), w.values[i].data(), valueBytes) != 0) {
        state.SkipWithError("wrong value");
      }
      sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    check(state, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    watch.record(state, "lookup");
    sqlite3_close(db);
    state.counters["file_MB"] = std::filesystem::file_size(file) / 1e6;
  }
  std::filesystem::remove(file);
}

BENCHMARK(chainDBRecords)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(sqliteRecords)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--records=", 10) == 0) recordCount = std::stoul(argv[i] + 10);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}

// What the chained database's benchmarks share: the records (keys
// "key" + 8 digits, 40-byte values), scratch files, and the SQLite table
// they are compared with.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace chainDBBench {

inline constexpr size_t valueBytes = 40;
// Order 15 keeps a node (968 bytes) below the rounding of blocks over
// 1024 bytes.
inline constexpr uint32_t keyLength = 11;
inline constexpr uint32_t order = 15;

inline std::string keyOf(size_t i) {
  char text[16];
  std::snprintf(text, sizeof text, "key%08zu", i);
  return text;
}

inline std::vector<uint8_t> valueOf(size_t i) {
  std::vector<uint8_t> value(valueBytes);
  for (size_t b = 0; b < valueBytes; ++b) value[b] = static_cast<uint8_t>(i * 31 + b);
  return value;
}

// A path in the temporary folder, with no file there.
inline std::string scratchFile(const char* name) {
  auto path = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove(path);
  return path.string();
}

inline void check(benchmark::State& state, int rc, int expected) {
  if (rc != expected) state.SkipWithError("SQLite failed");
}

// The table records(k TEXT PRIMARY KEY, v BLOB) with every key and value,
// inserted in one transaction.
inline void fillSqlite(benchmark::State& state, sqlite3* db, const std::vector<std::string>& keys,
                       const std::vector<std::vector<uint8_t>>& values) {
  check(state, sqlite3_exec(db, "CREATE TABLE records(k TEXT PRIMARY KEY, v BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  check(state, sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO records(k, v) VALUES(?, ?)", -1, &insert, nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    sqlite3_bind_text(insert, 1, keys[i].data(), static_cast<int>(keys[i].size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 2, values[i].data(), valueBytes, SQLITE_STATIC);
    check(state, sqlite3_step(insert), SQLITE_DONE);
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  check(state, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

}  // namespace chainDBBench

// Statistics of a database: what it holds and what it takes.
#pragma once

#include <cstdint>

#include "runtime/chainDB/database.h"

namespace chainDB {

struct DatabaseStatistics {
  // Live references: the terms stored.
  uint32_t terms;
  // Memory the open database takes: its tables in their stored sizes (the
  // reference directory, the chain table and chain names, the B+tree table
  // and tree names, the selector table), 320 for the descriptor, 5120 for a
  // file's free-list table and 4096 per reference block held in memory.
  uint32_t memoryBytes;
  // Bytes of the blocks in use.
  uint32_t bytesInUse;
  // Free bytes of the file system holding a file (at most 2^32 - 1; 0 when
  // the system cannot tell, and for a memory database).
  uint32_t freeDiskBytes;
};

// Open (1304) and inside a transaction (1327).
DatabaseStatistics Statistics(FILEDESCR& db);

}  // namespace chainDB

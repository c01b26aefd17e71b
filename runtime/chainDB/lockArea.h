// The transaction locks of a shared database file, on the 256-byte lock
// area behind the header (at H = the header's size): a gate byte at H and
// 255 reader bytes at H + 1 .. H + 255.
//
// A read transaction holds one reader byte, an update transaction all 255
// as one range, so that an update waits for every reader and excludes
// every other transaction. Either is taken under the gate: lock the gate,
// then a reader byte (a random one; when it is held, the next one, wrapping
// after the last) or the reader range, then unlock the gate. Every attempt
// that finds its byte held costs one retry of one budget and a sleep of the
// retry delay (in units of 10 ms) before the next; when a held byte meets
// an empty budget the gate is unlocked and the error is 1332.
//
// The locks are exclusive. A file that could only be opened for reading
// (its permissions) can take shared locks only: its readers then share
// reader bytes, which still makes every update wait for them.
#pragma once

#include <cstdint>

#include "platform/randomAccessFile.h"
#include "runtime/chainDB/fileHeader.h"

namespace chainDB {

inline constexpr uint32_t readerSlots = 255;

struct LockRetry {
  uint32_t retries;
  uint32_t delay;  // units of 10 ms
};

// Takes the locks of a transaction (read: one reader byte, answered;
// update: the reader range). Raises 1332 when the budget runs out, an OS
// error when the system refuses a lock.
uint8_t lockTransaction(zrk::platform::RandomAccessFile& file, Layout layout, bool read, LockRetry retry);
void unlockTransaction(zrk::platform::RandomAccessFile& file, Layout layout, bool read, uint8_t readerSlot);

}  // namespace chainDB

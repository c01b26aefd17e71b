#include "runtime/chainDB/lockArea.h"

#include <chrono>
#include <thread>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/support/randomNumbers.h"

namespace chainDB {
namespace {

using zrk::platform::RandomAccessFile;

class Locking {
 public:
  Locking(RandomAccessFile& file, Layout layout, LockRetry retry)
      : file_(file),
        gate_(headerBytes(layout)),
        kind_(file.writable() ? RandomAccessFile::LockKind::exclusive : RandomAccessFile::LockKind::shared),
        retry_(retry) {}

  uint64_t gate() const { return gate_; }

  // Whether the range was taken; an OS error raises (the gate given back).
  bool attempt(uint64_t offset, uint64_t length) {
    int error = 0;
    auto result = file_.tryLock(offset, length, kind_, error);
    if (result == RandomAccessFile::LockResult::failed) {
      releaseGate();
      raiseSystemError(error);
    }
    return result == RandomAccessFile::LockResult::taken;
  }

  // After a held byte: one retry of the budget and a sleep, or 1332.
  void waitOrGiveUp() {
    if (retry_.retries == 0) {
      releaseGate();
      raiseError(chainDB_TimeOutTransaction);
    }
    --retry_.retries;
    std::this_thread::sleep_for(std::chrono::milliseconds(10) * retry_.delay);
  }

  void holdGate() {
    while (!attempt(gate_, 1)) waitOrGiveUp();
    gateHeld_ = true;
  }
  void releaseGate() {
    if (gateHeld_) file_.unlock(gate_, 1);
    gateHeld_ = false;
  }

 private:
  RandomAccessFile& file_;
  uint64_t gate_;
  RandomAccessFile::LockKind kind_;
  LockRetry retry_;
  bool gateHeld_ = false;
};

}  // namespace

uint8_t lockTransaction(RandomAccessFile& file, Layout layout, bool read, LockRetry retry) {
  Locking locking(file, layout, retry);
  locking.holdGate();
  uint64_t readers = locking.gate() + 1;
  uint32_t slot = 0;
  if (read) {
    slot = ZRK::RunTime::random_1(readerSlots);
    while (!locking.attempt(readers + slot, 1)) {
      locking.waitOrGiveUp();
      slot = (slot + 1) % readerSlots;
    }
  } else {
    while (!locking.attempt(readers, readerSlots)) locking.waitOrGiveUp();
  }
  locking.releaseGate();
  return static_cast<uint8_t>(slot);
}

void unlockTransaction(RandomAccessFile& file, Layout layout, bool read, uint8_t readerSlot) {
  uint64_t readers = headerBytes(layout) + 1;
  if (read) {
    file.unlock(readers + readerSlot, 1);
  } else {
    file.unlock(readers, readerSlots);
  }
}

}  // namespace chainDB

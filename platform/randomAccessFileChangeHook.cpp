// The tests' hook on the calls that change a file (setChangeHook), the same
// on every system.
#include "platform/randomAccessFile.h"

#include <utility>

namespace zrk::platform {
namespace {

// Empty in every program but the tests that set it.
RandomAccessFile::ChangeHook& changeHook() {
  static RandomAccessFile::ChangeHook hook;
  return hook;
}

}  // namespace

void RandomAccessFile::setChangeHook(ChangeHook hook) { changeHook() = std::move(hook); }

void RandomAccessFile::beforeChange(Change change, uint64_t offset) {
  if (changeHook()) changeHook()(change, offset);
}

}  // namespace zrk::platform

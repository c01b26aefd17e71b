#include "compiler/compiler/stopChannel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "compiler/compiler/consoleControl.h"
#include "platform/namedLock.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

// Liveness only: waits for the thread to notice, however long that takes
// within the test's time limit.
bool eventuallyStopped() {
  for (int i = 0; i < 3000 && !consoleControl::stopRequested(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return consoleControl::stopRequested();
}

TEST(StopChannel, ReleaseRecordsNoStopAndASignalRecordsOne) {
  platform::testing::ScratchFolder folder;
  setenv("ZRK_LOCK_DIR", folder.path().c_str(), 1);
  consoleControl::ctrlBreakOccured().store(consoleControl::noStop);
  {
    StopChannel channel(u"tube_00000001");
    channel.release();
  }
  platform::NamedEvent(u"tube_00000001").set();  // after the release: nobody listens
  EXPECT_FALSE(consoleControl::stopRequested());

  StopChannel channel(u"tube_00000002");
  platform::NamedEvent(u"tube_00000002").set();
  EXPECT_TRUE(eventuallyStopped());
  EXPECT_EQ(consoleControl::ctrlBreakOccured().load(), consoleControl::stopEventSignalled);
  consoleControl::ctrlBreakOccured().store(consoleControl::noStop);
  unsetenv("ZRK_LOCK_DIR");
}

}  // namespace
}  // namespace zrk::compiler

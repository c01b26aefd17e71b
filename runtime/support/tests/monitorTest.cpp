#include "runtime/support/monitor.h"

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

TEST(Monitor, OwnerEntersAgainAndLeavesAsOften) {
  MonitorHandle monitor = createMonitor();
  enterMonitor(monitor);
  enterMonitor(monitor);
  leaveMonitor(monitor);
  leaveMonitor(monitor);
  EXPECT_TRUE(raisedBy([&] { leaveMonitor(monitor); }));
}

TEST(Monitor, LeavingAMonitorNotOwnedRaises331) {
  MonitorHandle monitor = createMonitor();
  if (auto raised = raisedBy([&] {
    leaveMonitor(monitor);
      })) {
    const auto& e = *raised;
    EXPECT_EQ(e.code(), 331u);
    EXPECT_EQ(e.description(),
              u"API function 'ReleaseMutex' for monitor support failed, GetLastError=1, Operation not permitted");
  } else {
    FAIL() << "no error";
  }
}

// A signalled guard lets the caller in at once, and each guarded entry
// is an entry of the monitor: the owner leaves as often as it entered, and
// one leave more raises. (A guard that held the caller would hang here;
// the threaded tests wait for that with a deadline.)
TEST(Monitor, SignaledGuardLetsTheOwnerIn) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageTrue);
  EXPECT_TRUE(raisedBy([&] { leaveMonitor(monitor); }));  // not entered yet
  enterGuardedMonitor(monitor, guard);
  enterGuardedMonitor(monitor, guard);
  EXPECT_FALSE(raisedBy([&] { leaveMonitor(monitor); }));
  EXPECT_FALSE(raisedBy([&] { leaveMonitor(monitor); }));
  EXPECT_TRUE(raisedBy([&] { leaveMonitor(monitor); }));
}

}  // namespace
}  // namespace ZRK::RunTime

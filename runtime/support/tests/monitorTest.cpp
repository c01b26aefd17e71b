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

TEST(Monitor, SignaledGuardLetsTheOwnerIn) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageTrue);
  enterGuardedMonitor(monitor, guard);
  enterGuardedMonitor(monitor, guard);
  leaveMonitor(monitor);
  leaveMonitor(monitor);
}

}  // namespace
}  // namespace ZRK::RunTime

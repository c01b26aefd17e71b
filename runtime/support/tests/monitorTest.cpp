#include "runtime/support/monitor.h"

#include <gtest/gtest.h>

#include "runtime/kernel/runTimeError.h"

namespace ZRK::RunTime {
namespace {

TEST(Monitor, OwnerEntersAgainAndLeavesAsOften) {
  MonitorHandle monitor = createMonitor();
  enterMonitor(monitor);
  enterMonitor(monitor);
  leaveMonitor(monitor);
  leaveMonitor(monitor);
  EXPECT_THROW(leaveMonitor(monitor), ZRK::Kernel::RunTimeErrorException);
}

TEST(Monitor, LeavingAMonitorNotOwnedRaises331) {
  MonitorHandle monitor = createMonitor();
  try {
    leaveMonitor(monitor);
    FAIL() << "no error";
  } catch (const ZRK::Kernel::RunTimeErrorException& e) {
    EXPECT_EQ(e.code(), 331u);
    EXPECT_EQ(e.description(),
              u"API function 'ReleaseMutex' for monitor support failed, GetLastError=1, Operation not permitted");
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

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/monitor.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedBy;

using namespace std::chrono_literals;

// Runs body on a thread known to the collector.
std::thread collectedThread(std::function<void()> body) {
  return std::thread([body] {
    ZRK::Kernel::ThreadAttachCurrent();
    body();
    ZRK::Kernel::ThreadDetachCurrent();
  });
}

// A thread that makes a guarded entry, notes it, and leaves.
std::thread guardedEntrant(MonitorHandle monitor, EntryGuardHandle guard, std::atomic<bool>& entered) {
  return collectedThread([monitor, guard, &entered] {
    enterGuardedMonitor(monitor, guard);
    entered = true;
    leaveMonitor(monitor);
  });
}

TEST(MonitorThreads, GuardedEntryWaitsUntilSignaled) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageFalse);
  std::atomic<bool> entered{false};
  std::thread waiter = guardedEntrant(monitor, guard, entered);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(entered);
  setSignaled(guard, languageTrue);
  waiter.join();
  EXPECT_TRUE(entered);
}

TEST(MonitorThreads, GuardedEntryWaitsForTheMonitorToo) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageTrue);
  enterMonitor(monitor);
  std::atomic<bool> entered{false};
  std::thread waiter = guardedEntrant(monitor, guard, entered);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(entered);
  leaveMonitor(monitor);
  waiter.join();
  EXPECT_TRUE(entered);
}

TEST(MonitorThreads, LeaveByAnotherThreadRaises331) {
  MonitorHandle monitor = createMonitor();
  enterMonitor(monitor);
  unsigned code = 0;
  collectedThread([&] {
    if (auto raised = raisedBy([&] {
      leaveMonitor(monitor);
        })) {
      const auto& e = *raised;
      code = e.code();
    }
  }).join();
  EXPECT_EQ(code, 331u);
  leaveMonitor(monitor);
}

TEST(MonitorThreads, MonitorSerialisesItsEntries) {
  MonitorHandle monitor = createMonitor();
  int counter = 0;
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.push_back(collectedThread([&] {
      for (int i = 0; i < 10000; ++i) {
        enterMonitor(monitor);
        ++counter;
        leaveMonitor(monitor);
      }
    }));
  for (auto& w : workers) w.join();
  EXPECT_EQ(counter, 40000);
}

}  // namespace
}  // namespace ZRK::RunTime

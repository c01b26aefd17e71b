#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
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

using Flag = std::shared_ptr<std::atomic<bool>>;

// A thread that makes a guarded entry, notes it, and leaves. The flag is
// shared, so a thread that a failed test leaves behind touches nothing of
// the test.
std::thread guardedEntrant(MonitorHandle monitor, EntryGuardHandle guard, Flag entered) {
  return collectedThread([monitor, guard, entered] {
    enterGuardedMonitor(monitor, guard);
    *entered = true;
    leaveMonitor(monitor);
  });
}

// Waits at most five seconds for the entrant: one that is never let in
// fails the test instead of hanging it (and is left to end with the
// process).
bool entersInTime(std::thread& entrant, const Flag& entered) {
  auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!*entered && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
  if (!*entered) {
    entrant.detach();
    return false;
  }
  entrant.join();
  return true;
}

TEST(MonitorThreads, SignaledGuardAndFreeMonitorAdmitAtOnce) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageTrue);
  Flag entered = std::make_shared<std::atomic<bool>>(false);
  std::thread entrant = guardedEntrant(monitor, guard, entered);
  EXPECT_TRUE(entersInTime(entrant, entered));
}

TEST(MonitorThreads, GuardedEntryWaitsUntilSignaled) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageFalse);
  Flag entered = std::make_shared<std::atomic<bool>>(false);
  std::thread waiter = guardedEntrant(monitor, guard, entered);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(*entered);
  setSignaled(guard, languageTrue);
  EXPECT_TRUE(entersInTime(waiter, entered));
}

TEST(MonitorThreads, GuardedEntryWaitsForTheMonitorToo) {
  MonitorHandle monitor = createMonitor();
  EntryGuardHandle guard = createEntryGuard(languageTrue);
  enterMonitor(monitor);
  Flag entered = std::make_shared<std::atomic<bool>>(false);
  std::thread waiter = guardedEntrant(monitor, guard, entered);
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(*entered);
  leaveMonitor(monitor);
  EXPECT_TRUE(entersInTime(waiter, entered));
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

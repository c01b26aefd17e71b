// Named locks and events across processes on the system's named mutexes
// and events: a child holds a lock, a second acquirer waits, and killing
// the child hands the lock over (the mutex is abandoned, which counts as
// acquired).
#include <thread>

#include <gtest/gtest.h>

#include "platform/namedLock.h"
#include "platform/tests/windows/childProgram.h"

namespace zrk::platform {
namespace {

const std::u16string lockName = u"zrk test lock \\ with a file name";

// The child: takes the lock, says so, and waits to be killed.
TEST(NamedLockChild, HoldsTheLock) {
  if (!testing::isChild()) GTEST_SKIP() << "runs as the child of NamedLockAcrossProcesses";
  NamedLock lock(lockName);
  lock.lock();
  NamedEvent(u"zrk test lock held").set();
  Sleep(INFINITE);
}

TEST(NamedLockAcrossProcesses, KillingTheHolderReleasesTheLock) {
  NamedEvent held(u"zrk test lock held");
  held.reset();
  HANDLE child = testing::startChild("NamedLockChild.HoldsTheLock");
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(held.waitFor(std::chrono::seconds(20)));

  NamedLock lock(lockName);
  EXPECT_FALSE(lock.tryLockFor(std::chrono::milliseconds(300)));  // the child has it: we wait
  TerminateProcess(child, 9);
  WaitForSingleObject(child, INFINITE);
  CloseHandle(child);
  EXPECT_TRUE(lock.tryLockFor(std::chrono::seconds(5)));
  lock.unlock();
}

TEST(NamedLockWindows, ReentrantWithinAThreadAndExclusiveAcrossThreads) {
  NamedLock lock(u"zrk test reentrant");
  lock.lock();
  EXPECT_TRUE(lock.tryLock());
  bool otherGot = true;
  std::thread other([&] {
    NamedLock same(u"zrk test reentrant");
    otherGot = same.tryLockFor(std::chrono::milliseconds(50));
  });
  other.join();
  EXPECT_FALSE(otherGot);
  lock.unlock();
  lock.unlock();
}

TEST(NamedEventWindows, SetResetAndWait) {
  NamedEvent event(u"zrk test event");
  event.reset();
  EXPECT_FALSE(event.isSet());
  EXPECT_FALSE(event.waitFor(std::chrono::milliseconds(10)));
  NamedEvent(u"zrk test event").set();  // another handle of the same event
  EXPECT_TRUE(event.isSet());
  EXPECT_TRUE(event.waitFor(std::chrono::milliseconds(10)));
  event.reset();
  EXPECT_FALSE(event.isSet());
}

}  // namespace
}  // namespace zrk::platform

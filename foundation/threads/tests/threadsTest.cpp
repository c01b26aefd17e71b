#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <vector>

#include "foundation/exception.h"
#include "foundation/threads/criticalSection.h"
#include "foundation/threads/monitorQueue.h"
#include "foundation/threads/syncEvent.h"
#include "foundation/threads/thread.h"

namespace zrk::threads {
namespace {

TEST(MonitorQueue, ItemsFromAnotherThreadKeepTheirOrder) {
  monitorQueue<int> queue;
  constexpr int count = 10000;
  thread feeder = thread::start("queue feeder", [&queue] {
    for (int i = 0; i < count; ++i) queue.enqueue(i);
  });
  for (int expected = 0; expected < count; ++expected) {
    auto item = queue.dequeue(5000);
    ASSERT_TRUE(item);
    ASSERT_EQ(*item, expected);
  }
  EXPECT_EQ(feeder.wait(5000), waitObject0);
  EXPECT_FALSE(queue.tryDequeue());
}

TEST(MonitorQueue, AnEmptyQueueAnswersNothing) {
  monitorQueue<std::u16string> queue;
  EXPECT_FALSE(queue.tryDequeue());
  EXPECT_FALSE(queue.dequeue(10));
  queue.enqueue(u"a");
  queue.enqueue(u"b");
  EXPECT_EQ(queue.tryDequeue(), u"a");
  EXPECT_EQ(queue.dequeue(0), u"b");
  EXPECT_TRUE(queue.isEmpty());
}

TEST(SyncEvent, WaitsGiveZeroWhenSetAnd258OnTimeOut) {
  manualResetEvent manual;
  EXPECT_EQ(manual.wait(10), waitTimeout);
  manual.setSignaled();
  EXPECT_EQ(manual.wait(10), waitObject0);
  EXPECT_EQ(manual.wait(0), waitObject0);  // stays set
  manual.resetSignaled();
  EXPECT_EQ(manual.wait(0), waitTimeout);

  autoResetEvent automatic(true);
  EXPECT_EQ(automatic.wait(0), waitObject0);
  EXPECT_EQ(automatic.wait(10), waitTimeout);  // the release reset it
}

TEST(SyncEvent, ASetFromAnotherThreadReleasesTheWaiter) {
  autoResetEvent request;
  manualResetEvent answer;
  thread helper = thread::start("event helper", [&] {
    if (request.wait(5000) == waitObject0) answer.setSignaled();
  });
  request.setSignaled();
  EXPECT_EQ(answer.wait(5000), waitObject0);
  EXPECT_EQ(helper.wait(5000), waitObject0);
}

TEST(Thread, IsActiveUntilItsBodyReturns) {
  manualResetEvent go;
  thread worker = thread::start("worker with a big stack", [&go] { go.wait(); }, 1 << 20);
  EXPECT_TRUE(worker.isActive());
  EXPECT_EQ(worker.wait(20), waitTimeout);
  go.setSignaled();
  EXPECT_EQ(worker.wait(5000), waitObject0);
  EXPECT_FALSE(worker.isActive());
}

TEST(Thread, ABigStackHoldsALargeFrame) {
  std::atomic<int> sum = 0;
  thread worker = thread::start("big frame", [&sum] {
    volatile char frame[512 * 1024];
    for (size_t i = 0; i < sizeof frame; i += 4096) frame[i] = 1;
    int total = 0;
    for (size_t i = 0; i < sizeof frame; i += 4096) total += frame[i];
    sum = total;
  }, 2 << 20);
  ASSERT_EQ(worker.wait(5000), waitObject0);
  EXPECT_EQ(sum, 128);
}

TEST(CriticalSection, KeepsOtherThreadsOutAndMayBeEnteredAgain) {
  criticalSection section;
  int counter = 0;
  auto add = [&] {
    for (int i = 0; i < 20000; ++i) {
      criticalSection::scope outer(section);
      criticalSection::scope inner(section);
      ++counter;
    }
  };
  thread a = thread::start("adder a", add);
  thread b = thread::start("adder b", add);
  ASSERT_EQ(a.wait(10000), waitObject0);
  ASSERT_EQ(b.wait(10000), waitObject0);
  EXPECT_EQ(counter, 40000);

  section.enter();
  std::atomic<int> taken = -1;
  thread other = thread::start("try enter", [&] { taken = section.tryEnter(); });
  ASSERT_EQ(other.wait(5000), waitObject0);
  EXPECT_EQ(taken, 0);
  section.leave();
}

}  // namespace
}  // namespace zrk::threads

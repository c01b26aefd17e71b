#include "platform/jui/timerTable.h"

#include <gtest/gtest.h>

namespace ZRK_JUI {
namespace {

TEST(TimerTable, TimersFireEveryIntervalInTimeOrder) {
  TimerTable timers;
  intptr_t slow = timers.start(0x10, 300, 0);
  intptr_t fast = timers.start(0x20, 100, 0);
  EXPECT_NE(slow, fast);
  EXPECT_TRUE(timers.advance(99).empty());
  EXPECT_EQ(timers.advance(300), (std::vector<TimerFiring>{{0x20, fast}, {0x20, fast}, {0x10, slow}, {0x20, fast}}));
  EXPECT_TRUE(timers.stop(0x20, fast));
  EXPECT_FALSE(timers.stop(0x20, fast));
  EXPECT_FALSE(timers.stop(0x30, slow));
  EXPECT_EQ(timers.advance(600), (std::vector<TimerFiring>{{0x10, slow}}));
  timers.stopAll(0x10);
  EXPECT_TRUE(timers.advance(10000).empty());
}

TEST(TimerTable, AZeroIntervalIsOneMillisecond) {
  TimerTable timers;
  intptr_t id = timers.start(1, 0, 5);
  EXPECT_EQ(timers.advance(7).size(), 2u);
  EXPECT_EQ(timers.advance(7), std::vector<TimerFiring>{});
  EXPECT_EQ(id, 1);
}

}  // namespace
}  // namespace ZRK_JUI

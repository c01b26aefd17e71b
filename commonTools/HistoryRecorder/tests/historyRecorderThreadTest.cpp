#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/format.h"

namespace zrk {
namespace {

TEST(HistoryRecorderThreads, EventsOfTwoThreadsAllArriveWithDistinctSlots) {
  historyRecorder recorder;
  auto record = [&recorder](char16_t who) {
    for (int i = 0; i < 40; ++i) recorder.event(std::u16string(1, who) + format(u"%d", i));
  };
  std::thread a(record, u'a'), b(record, u'b');
  a.join();
  b.join();
  auto events = recorder.snapshot();
  ASSERT_EQ(events.size(), 80u);
  int lastA = -1, lastB = -1;
  for (const auto& e : events) {
    int n = std::stoi(std::string(e.text.begin() + 1, e.text.end()));
    int& last = e.text[0] == u'a' ? lastA : lastB;
    EXPECT_EQ(n, last + 1);  // each thread's events keep their order
    last = n;
  }
  EXPECT_EQ(recorder.lastRecordedEntry(), 80u);
}

}  // namespace
}  // namespace zrk

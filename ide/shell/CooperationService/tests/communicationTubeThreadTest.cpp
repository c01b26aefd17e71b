#include <gtest/gtest.h>

#include <thread>

#include "ide/shell/CooperationService/communicationTube.h"
#include "ide/shell/CooperationService/tests/tubeFakes.h"

namespace zrk::ide {
namespace {

TEST(TubeThreads, ThreeItemsOfAWorkerRunInPostingOrder) {
  historyRecorder history;
  testing::fakeWindows windows;
  testing::fakeHost host;
  communicationTube tube(history, windows, host, 1);
  tube.initEventHandler();
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 1; i <= 3; ++i) tube.postActionRun([&order, i] { order.push_back(i); });
  });
  worker.join();
  EXPECT_EQ(windows.last->pendingPosts, 3);
  windows.last->pump(communicationTube::postedMessage);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace zrk::ide

#include "ide/shell/CooperationService/communicationTube.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "ide/shell/CooperationService/copyDataText.h"
#include "ide/shell/CooperationService/tests/tubeFakes.h"

namespace zrk::ide {
namespace {

using testing::fakeHost;
using testing::fakeWindows;

struct Tube : ::testing::Test {
  historyRecorder history;
  fakeWindows windows;
  fakeHost host;
  communicationTube tube{history, windows, host, 6699};
  cooperationService signals{history, tube};
  std::vector<std::string> log;

  Tube() { tube.initializePackage(signals); }

  int exceptionEvents() {
    int n = 0;
    for (const auto& e : history.snapshot())
      if (e.text == u"!!! EXCEPTION") ++n;
    return n;
  }
};

TEST_F(Tube, TheWindowLivesWhileIdeStateIsTrue) {
  EXPECT_FALSE(tube.windowExists());
  signals.ideState().sendSignal(true);
  ASSERT_TRUE(tube.windowExists());
  EXPECT_EQ(windows.last->className, u"IDECommunicationTube");
  EXPECT_EQ(windows.last->windowName, u"IDECommunicationTube_00001A2B");
  EXPECT_EQ(tube.windowName(), u"IDECommunicationTube_00001A2B");
  EXPECT_EQ(windows.last->timers, (std::map<uintptr_t, unsigned>{{1111, 1000}}));
  signals.ideState().sendSignal(false);
  EXPECT_EQ(windows.destroyed, 1);
  EXPECT_EQ(windows.killed, (std::vector<uintptr_t>{1111}));
  EXPECT_FALSE(tube.windowExists());
}

TEST_F(Tube, DestroyingANeverCreatedWindowDoesNothing) {
  tube.termEventHandler();
  EXPECT_EQ(windows.created, 0);
}

TEST_F(Tube, ItemsRunInPostingOrderOnePerMessage) {
  tube.initEventHandler();
  tube.postActionRun([&] { log.push_back("one"); });
  tube.postToMessage(u"two");
  tube.postActionRun([&] { log.push_back("three"); });
  EXPECT_EQ(windows.last->pendingPosts, 3);
  EXPECT_EQ(windows.last->send(communicationTube::postedMessage), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"one"}));
  windows.last->pump(communicationTube::postedMessage);
  EXPECT_EQ(log, (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(host.messages.text(), u"two");  // unchanged, no line end added
}

TEST_F(Tube, AnItemQueuedBeforeTheWindowIsHandledByItsTimer) {
  tube.postActionRun([&] { log.push_back("early"); });  // no window: nothing posted
  tube.initEventHandler();
  EXPECT_EQ(windows.last->pendingPosts, 0);
  EXPECT_EQ(windows.last->send(platform::WM_TIMER_message, communicationTube::ownTimer), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"early"}));
  windows.last->send(platform::WM_TIMER_message, communicationTube::ownTimer);  // empty queue: nothing
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Tube, ARefusedPostRaisesAndLeavesTheItemForTheTimer) {
  tube.initEventHandler();
  windows.last->refuseWith = 1816;  // the queue is full
  try {
    tube.postActionRun([&] { log.push_back("kept"); });
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.extra(u"Function"), u"PostMessage");
    EXPECT_EQ(e.extra(u"Error code"), u"1816");
  }
  windows.last->send(platform::WM_TIMER_message, communicationTube::ownTimer);
  EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST_F(Tube, ARaisingActionIsRecordedOnceShownOnceAndTheNextRuns) {
  tube.initEventHandler();
  tube.postActionRun([] { throw internalException(u"broken action"); });
  tube.postActionRun([&] { log.push_back("next"); });
  windows.last->pump(communicationTube::postedMessage);
  EXPECT_EQ(log, (std::vector<std::string>{"next"}));
  EXPECT_EQ(exceptionEvents(), 1);
  auto events = history.snapshot();
  EXPECT_EQ(events.back().point.predicateName, u"doNotify2");
  EXPECT_TRUE(events.back().trace);
  EXPECT_EQ(host.presented, 0);  // shown later, not inside the failing chain
  host.runPosted();
  EXPECT_EQ(host.presented, 1);
}

TEST_F(Tube, HandlersOfAKeyAllGetTheTextInOrder) {
  tube.initEventHandler();
  tube.addInterProcessCommunication(42, [&](const std::u16string& t) {
    log.push_back("first " + toUtf8Lossy(t));
    throw internalException(u"handler failed");
  });
  tube.addInterProcessCommunication(41, [&](const std::u16string& t) { log.push_back("end " + toUtf8Lossy(t)); });
  tube.addInterProcessCommunication(42, [&](const std::u16string& t) { log.push_back("second " + toUtf8Lossy(t)); });
  EXPECT_EQ(windows.last->sendCopyData(42, u"c:\\p\\a.pack"), 1);
  EXPECT_EQ(log, (std::vector<std::string>{"first c:\\p\\a.pack", "second c:\\p\\a.pack"}));
  EXPECT_EQ(exceptionEvents(), 1);
  EXPECT_EQ(history.snapshot().back().point.predicateName, u"deployMsg");
  EXPECT_EQ(windows.last->sendCopyData(7, u"nobody"), 1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Tube, FiveNoticesOfOneFileGiveOneChangeTwoFilesTwo) {
  tube.initEventHandler();
  for (int i = 0; i < 5; ++i) tube.postActionFileChange(u"c:\\p\\a.zar");
  tube.postActionFileChange(u"c:\\p\\b.zar");
  windows.last->pump(communicationTube::postedMessage);
  EXPECT_TRUE(host.changedFiles.empty());  // 30 ms later
  host.runDelayed();
  EXPECT_EQ(host.changedFiles, (std::vector<std::u16string>{u"c:\\p\\a.zar", u"c:\\p\\b.zar"}));
}

struct counter {
  int* ticks;
  bool raise;
  void onTick() {
    ++*ticks;
    if (raise) throw internalException(u"tick failed");
  }
};

TEST_F(Tube, ATimerSignalRunsOnTheWindowTimerAndSurvivesARaisingListener) {
  int ticks = 0;
  counter c{&ticks, true};
  auto listener = plainListener::bound(&c, &counter::onTick);
  signals.timer1sec().add(listener);  // asked for before the window exists
  tube.initEventHandler();
  uintptr_t id = reinterpret_cast<uintptr_t>(&signals.timer1sec());
  EXPECT_EQ(windows.last->timers[id], 1000u);
  windows.last->send(platform::WM_TIMER_message, id);
  windows.last->send(platform::WM_TIMER_message, id);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(windows.last->timers.count(id), 1u);
  EXPECT_EQ(history.snapshot().size(), 0u);
  signals.timer1sec().remove(listener);
  EXPECT_EQ(windows.last->timers.count(id), 0u);
  windows.last->send(platform::WM_TIMER_message, id);  // a late tick reaches no keeper
  EXPECT_EQ(ticks, 2);
}

TEST_F(Tube, WindowNames) {
  EXPECT_EQ(communicationWindowName(6699), u"IDECommunicationTube_00001A2B");
  EXPECT_EQ(communicationWindowName(0xFFFFFFFF), u"IDECommunicationTube_FFFFFFFF");
}

struct CopyDataCase {
  std::vector<uint8_t> bytes;
  std::u16string text;
};

class CopyData : public ::testing::TestWithParam<CopyDataCase> {};

TEST_P(CopyData, IsReadWithinItsSize) { EXPECT_EQ(copyDataText(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Table, CopyData,
                         ::testing::Values(CopyDataCase{{'a', 0, 'b', 0, 0, 0}, u"ab"},
                                           CopyDataCase{{'a', 0, 'b', 0}, u"ab"},           // no terminator
                                           CopyDataCase{{'a', 0, 'b'}, u"a"},               // odd size
                                           CopyDataCase{{}, u""},                           // no data
                                           CopyDataCase{{'a', 0, 0, 0, 'b', 0}, u"a"},      // stops at the zero
                                           CopyDataCase{{0xAC, 0x20, 0x3D, 0xD8}, u"\u20AC\xD83D"}));

}  // namespace
}  // namespace zrk::ide

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ustring.h"
#include "ide/shell/CooperationService/cooperationService.h"

namespace zrk::ide {
namespace {

struct recordingTimers : timerHost {
  std::vector<std::string> calls;
  void setTimer(listenerTimerSignalKeeper& k, unsigned interval) override {
    calls.push_back("set " + std::to_string(interval) + " " + std::string(k.name().begin(), k.name().end()));
  }
  void killTimer(listenerTimerSignalKeeper&) override { calls.push_back("kill"); }
};

// A listener object with member operations, as windows and views are.
struct view {
  std::vector<std::string>* log;
  std::string name;
  bool stop = false;
  listenerSignalKeeper* keeper = nullptr;
  void onPlain() {
    log->push_back(name);
    if (stop) keeper->toBeContinue(false);
  }
  void onValue(const bool& v) { log->push_back(name + (v ? "=true" : "=false")); }
};

// A keeper whose hooks count their calls.
struct countingKeeper : listenerSignalKeeper {
  countingKeeper() : listenerSignalKeeper(u"counting") {}
  int arrived = 0, left = 0;
  void firstListenerArrive() override { ++arrived; }
  void lastListenerLeave() override { ++left; }
};

struct Hub : ::testing::Test {
  historyRecorder history;
  recordingTimers timers;
  cooperationService signals{history, timers};
  std::vector<std::string> log;

  int listenerEvents() {
    int n = 0;
    for (const auto& e : history.snapshot())
      if (e.text.starts_with(u"!!! Listeners:")) ++n;
    return n;
  }
};

TEST_F(Hub, SignalsHaveTheirNamesAndRestValues) {
  struct row {
    listenerResultBase* keeper;
    const char16_t* name;
  };
  row rows[] = {{&signals.running(), u"running"},
                {&signals.building(), u"building"},
                {&signals.loadDebugInfoForModule(), u"loadDebugInfoForModule"},
                {&signals.loadDebugInfoForScope(), u"loadDebugInfoForScope"},
                {&signals.signalOfLoadSymbolAtlas(), u"OfLoadSymbolAtlas"},
                {&signals.changeEnvironment(), u"changeEnvironment"},
                {&signals.changeProject(), u"ChangeProject"},
                {&signals.changeDebugSetting(), u"ChangeDebugSetting"},
                {&signals.saveAllSignal(), u"SaveAllSignal"},
                {&signals.timer1sec(), u"timer1sec"},
                {&signals.saveFile(), u"SaveFile"},
                {&signals.walkOnView(), u"WalkOnView"},
                {&signals.debugger(), u"Debugger"},
                {&signals.session(), u"DebugSession"},
                {&signals.projectListener(), u"project"},
                {&signals.ideState(), u"ideState"}};
  for (const row& r : rows) {
    EXPECT_EQ(r.keeper->name(), r.name);
    EXPECT_FALSE(r.keeper->used());
  }
  EXPECT_FALSE(signals.building()._state());
  EXPECT_EQ(signals.saveFile()._state(), std::nullopt);
  EXPECT_EQ(&signals.ideState(), &signals.ideState());
}

TEST_F(Hub, SendingWithoutListenersResetsTheFlagsAndTheState) {
  auto& s = signals.saveAllSignal();
  s.ok(false);
  s.toBeContinue(false);
  s.sendSignal(true);
  EXPECT_TRUE(s.ok());
  EXPECT_TRUE(s.toBeContinue());
  EXPECT_TRUE(s._state());
  signals.changeProject().ok(false);
  signals.changeProject().sendSignal();
  EXPECT_TRUE(signals.changeProject().ok());
}

TEST_F(Hub, ATwiceAddedListenerIsCalledTwiceAndOneRemoveTakesBoth) {
  countingKeeper keeper;
  view a{&log, "a"};
  auto listener = plainListener::bound(&a, &view::onPlain);
  keeper.add(listener);
  keeper.add(plainListener::bound(&a, &view::onPlain));  // made afresh: equal
  EXPECT_EQ(keeper.arrived, 1);
  EXPECT_EQ(keeper.count(), 2u);
  keeper.sendSignal();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
  keeper.remove(plainListener::bound(&a, &view::onPlain));
  EXPECT_EQ(keeper.count(), 0u);
  EXPECT_EQ(keeper.left, 1);
}

TEST_F(Hub, RemovingAnUnknownListenerCallsNoHook) {
  countingKeeper keeper;
  view a{&log, "a"}, b{&log, "b"};
  keeper.remove(plainListener::bound(&a, &view::onPlain));
  EXPECT_EQ(keeper.left, 0);
  keeper.add(plainListener::bound(&a, &view::onPlain));
  keeper.remove(plainListener::bound(&b, &view::onPlain));  // another object
  EXPECT_EQ(keeper.count(), 1u);
  EXPECT_EQ(keeper.left, 0);
}

TEST_F(Hub, AListenerRemovedDuringDeliveryIsNotCalledLaterInIt) {
  auto& keeper = signals.changeEnvironment();
  view b{&log, "b"};
  auto bListener = plainListener::bound(&b, &view::onPlain);
  keeper.add(plainListener::keyed(this, "remover", [&] {
    log.push_back("remover");
    keeper.remove(bListener);
  }));
  keeper.add(bListener);
  keeper.add(plainListener::keyed(this, "last", [&] { log.push_back("last"); }));
  keeper.sendSignal();
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "last"}));
}

TEST_F(Hub, ClearingToBeContinueStopsTheDelivery) {
  auto& keeper = signals.changeEnvironment();
  view a{&log, "a", true, &keeper}, b{&log, "b"};
  keeper.add(plainListener::bound(&a, &view::onPlain));
  keeper.add(plainListener::bound(&b, &view::onPlain));
  keeper.sendSignal();
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(keeper.toBeContinue());
}

TEST_F(Hub, OkTellsWhetherAListenerFailed) {
  auto& save = signals.saveAllSignal();
  save.add(listenerSignalTerm<bool>::listener::keyed(this, "saves", [](const bool&) {}));
  save.sendSignal(false);
  EXPECT_TRUE(save.ok());
  save.add(listenerSignalTerm<bool>::listener::keyed(this, "fails", [&](const bool&) { save.ok(false); }));
  save.sendSignal(false);
  EXPECT_FALSE(save.ok());
}

TEST_F(Hub, RestValueWithChangedInnerCountsRecordsOneEvent) {
  auto& ide = signals.ideState();
  auto& project = signals.projectListener();
  ide.sendSignal(true);  // counts [0]
  project.add(listenerSignalTerm<bool>::listener::keyed(this, "left behind", [](const bool&) {}));
  ide.sendSignal(false);
  ASSERT_EQ(listenerEvents(), 1);
  std::u16string text = history.snapshot().back().text;
  EXPECT_TRUE(text.starts_with(u"!!! Listeners: ideState [0] [1] [\"project\"] []")) << toUtf8Lossy(text);
  ide.sendSignal(false);  // the same difference is not told twice
  EXPECT_EQ(listenerEvents(), 1);
  ide.sendSignal(true);
  ide.sendSignal(false);  // counts equal
  EXPECT_EQ(listenerEvents(), 1);
}

TEST_F(Hub, AStoppedRestValueDeliveryRecordsNothing) {
  auto& project = signals.projectListener();
  project.sendSignal(true);
  project.add(listenerSignalTerm<bool>::listener::keyed(this, "stop", [&](const bool&) { project.toBeContinue(false); }));
  signals.building().add(listenerSignalTerm<bool>::listener::keyed(this, "b", [](const bool&) {}));
  project.sendSignal(false);
  EXPECT_EQ(listenerEvents(), 0);
}

TEST_F(Hub, RunOnceByTargetWaitsForItsValueThenLeaves) {
  auto& building = signals.building();
  int runs = 0;
  building.runOnceByTarget([](const bool& v) { return !v; }, [&] { ++runs; });
  ASSERT_EQ(building.count(), 1u);
  EXPECT_EQ(building.pp()[0].className, u"ide\\listenerKeeper_wrap");
  building.sendSignal(true);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(building.count(), 1u);
  building.sendSignal(false);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(building.count(), 0u);
  building.sendSignal(false);
  EXPECT_EQ(runs, 1);
}

TEST_F(Hub, ARaisingOneShotListenerStaysRegistered) {
  auto& building = signals.building();
  building.runOnceByTarget([](const bool&) { return true; }, [] { throw std::runtime_error("no"); });
  EXPECT_THROW(building.sendSignal(false), std::runtime_error);
  EXPECT_EQ(building.count(), 1u);
}

TEST_F(Hub, TheTimerSignalHoldsOneTimerWhileItHasListeners) {
  auto& timer = signals.timer1sec();
  view a{&log, "a"}, b{&log, "b"};
  timer.add(plainListener::bound(&a, &view::onPlain));
  timer.add(plainListener::bound(&b, &view::onPlain));
  EXPECT_EQ(timers.calls, (std::vector<std::string>{"set 1000 timer1sec"}));
  timer.remove(plainListener::bound(&a, &view::onPlain));
  EXPECT_EQ(timers.calls.size(), 1u);
  timer.remove(plainListener::bound(&b, &view::onPlain));
  EXPECT_EQ(timers.calls, (std::vector<std::string>{"set 1000 timer1sec", "kill"}));
}

TEST_F(Hub, BringForwardMovesTheLastEntryFirst) {
  auto& walk = signals.walkOnView();
  view a{&log, "a"}, b{&log, "b"}, c{&log, "c"};
  using L = listenerSignalTerm<bool>::listener;
  walk.add(L::bound(&a, &view::onValue));
  walk.add(L::bound(&b, &view::onValue));
  walk.add(L::bound(&c, &view::onValue));
  walk.bringForward(L::bound(&c, &view::onValue));
  walk.bringForward(L::bound(&a, &view::onValue));
  walk.sendSignal(true);
  EXPECT_EQ(log, (std::vector<std::string>{"a=true", "c=true", "b=true"}));
  EXPECT_TRUE(walk.used());
}

TEST_F(Hub, RegistrationsKeepTheirProgramPoints) {
  auto& keeper = signals.changeProject();
  keeper.add(plainListener::keyed(this, "x", [] {}));
  ASSERT_EQ(keeper.pp().size(), 1u);
  EXPECT_NE(keeper.pp()[0].file.find("signalHubTest.cpp"), std::string::npos);
  EXPECT_EQ(keeper.pp()[0].predicateName, u"TestBody");
}

}  // namespace
}  // namespace zrk::ide

#include "ide/shell/qel/taskWindow.h"

#include <gtest/gtest.h>

#include <map>

#include "foundation/format.h"
#include "platform/jui/headlessJui.h"

namespace zrk::ide::shell::qel {
namespace {

using ZRK_JUI::Event;
using ZRK_JUI::WinHandle;
namespace ek = ZRK_JUI::eventKind;

std::u16string number(uint64_t n) { return format(u"%I64u", n); }

struct noTimers : timerHost {
  void setTimer(listenerTimerSignalKeeper&, unsigned) override {}
  void killTimer(listenerTimerSignalKeeper&) override {}
};

struct memorySettings : sectionSettings {
  std::u16string readText(std::u16string_view, std::u16string_view fallback) override { return std::u16string(fallback); }
  uint32_t readNumber(std::u16string_view, uint32_t fallback) override { return fallback; }
  void writeText(std::u16string_view, std::u16string_view) override {}
  void writeNumber(std::u16string_view, uint32_t) override {}
};

// Records every call as a line; menu item texts and outcomes are set up.
struct recordingServices : taskWindowServices {
  bool menuCommand(menuTag tag) override {
    note(u"menu " + number(tag));
    return tag != 666;
  }
  std::optional<std::u16string> menuItemText(menuTag tag) override {
    auto at = items.find(tag);
    return at == items.end() ? std::nullopt : std::optional(at->second);
  }
  int platformSelectorIndex(WinHandle) override { return selected; }
  void updatePlatformListButton() override { note(u"platform list"); }
  void openZNIK() override {
    note(u"openZNIK");
    if (openFails) throw Exception(u"tools::frameBase", u"cannot open");
  }
  void exceptionDialog(const Exception& e, std::u16string_view extra) override {
    note(u"dialog " + e.kind() + std::u16string(extra));
  }
  bool isDebuggerPresent() override { return false; }
  void setDebuggerIcon() override { note(u"icon"); }
  void exitZNIK(bool keep) override { note(keep ? u"exit keep" : u"exit"); }
  void closeIDEwithSaveFilesPromt() override { note(u"close"); }
  void closeWelcomePage() override { note(u"welcome closed"); }
  void executeScriptFile(std::u16string_view file, std::u16string_view platform) override {
    note(u"script " + std::u16string(file) + u" " + std::u16string(platform));
  }
  void replaceMenuInAllWindows() override { note(u"menus"); }
  void showWikiHelp(std::u16string_view topic) override { note(u"help " + std::u16string(topic)); }
  void executeDDECommand(std::u16string_view command) override { note(u"dde " + std::u16string(command)); }
  void checkExistingProjects() override { note(u"projects"); }
  void handleMenuItems() override { note(u"menu items"); }
  void redirectToolbars() override { note(u"toolbars"); }
  void layoutToolbars() override {}
  void hideTooltip() override { note(u"tooltip"); }
  std::u16string commandLine() override { return line; }
  void setUpTabManager() override { note(u"tabs"); }
  void initNewModuleCustoms() override {}
  void memoryProfileBookmark(std::u16string_view name) override { note(u"bookmark " + std::u16string(name)); }
  void acceptDroppedFiles(WinHandle) override { note(u"drops accepted"); }
  void dragFiles(uintptr_t drop) override {
    note(u"drop " + number(drop));
    if (drop == 43) throw Exception(u"qel::dragFiles", u"bad drop");
  }
  void finishDrop(uintptr_t drop) override { note(u"drop released " + number(drop)); }

  void note(std::u16string line) { calls.push_back(std::move(line)); }

  std::map<menuTag, std::u16string> items;
  std::u16string line;
  int selected = 0;
  bool openFails = false;
  std::vector<std::u16string> calls;
};

// A task window of the IDE on the headless system: the script of steps runs
// from the loop's idle time, one per call, after the opening.
struct TaskWindow : ::testing::Test {
  ZRK_JUI::HeadlessJui jui;
  gui::applicationWindow app{jui};
  recordingServices services;
  historyRecorder history;
  noTimers timers;
  cooperationService signals{history, timers};
  memorySettings settings;
  startupState startup;
  taskWindow task{app, services, history, signals, settings, startup};
  std::vector<bool> ideStates;
  int errors = 0;

  void run(std::vector<std::function<void(WinHandle)>> steps) {
    jui.setErrorHandler([this](WinHandle, std::exception_ptr) { ++errors; });
    signals.ideState().add(signalListener<const bool&>::keyed(this, "test", [this](const bool& on) { ideStates.push_back(on); }));
    size_t step = 0;
    jui.setIdle([&] {
      if (step == steps.size()) {
        if (jui.jui_GetTaskWin()) app.destroy();
        return false;
      }
      steps[step++](jui.jui_GetTaskWin());
      return true;
    });
    const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar};
    app.run(flags, nullptr, u"Zarnik IDE", [this](WinHandle w, const Event& e) { return task._main_Event(w, e); });
  }
  std::vector<std::u16string> historyTexts() {
    std::vector<std::u16string> texts;
    for (const auto& entry : history.snapshot()) texts.push_back(entry.text);
    return texts;
  }
  std::vector<std::u16string> take() { return std::exchange(services.calls, {}); }
};

using lines = std::vector<std::u16string>;

TEST_F(TaskWindow, CreationOpensTheIDEAndRunsTheScriptForWin32) {
  services.line = u"/nodde /script:t";
  startup.script.scriptFile = u"t";
  run({});
  EXPECT_EQ(ideStates, std::vector<bool>{true});
  EXPECT_EQ(take(), (lines{u"tabs", u"bookmark openZNIK", u"drops accepted", u"openZNIK", u"welcome closed",
                           u"script t Win32"}));
  EXPECT_EQ(startup.commandLineArguments.size(), 2u);
}

TEST_F(TaskWindow, AFailedOpeningIsRecordedShownAndEndsTheIDE) {
  services.openFails = true;
  run({[](WinHandle) { FAIL() << "the loop went on"; }});
  EXPECT_EQ(take(), (lines{u"tabs", u"bookmark openZNIK", u"drops accepted", u"openZNIK",
                           u"dialog tools::frameBase\nPlease install Zarnik correctly."}));
  ASSERT_FALSE(history.snapshot().empty());
  EXPECT_EQ(history.snapshot().back().text, u"openZNIK");
  EXPECT_TRUE(history.snapshot().back().trace);
  EXPECT_EQ(history.snapshot().back().point.className, u"qel");
}

TEST_F(TaskWindow, MenuEventsAreRecordedByTheirTextThenDispatched) {
  services.items[10861] = u"E&xit\tAlt+F4";
  std::vector<std::optional<intptr_t>> results;
  run({[&](WinHandle w) {
    take();
    results.push_back(jui._winSendEvent(w, ZRK_JUI::menuEvent(10861, 0)));
    results.push_back(jui._winSendEvent(w, ZRK_JUI::menuEvent(666, 0)));
  }});
  EXPECT_EQ(results, (std::vector<std::optional<intptr_t>>{1, std::nullopt}));
  lines texts = historyTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], u"Menu: 'Exit'");
  EXPECT_EQ(texts.back(), u"Menu: '666'");
}

TEST_F(TaskWindow, ThePlatformSelectorChoosesItsEntrysMenuCommand) {
  std::vector<std::optional<intptr_t>> results;
  run({[&](WinHandle w) {
    take();
    Event e;
    e.kind = ek::e_Control;
    e.id = 10823;
    e.controlType = 16;
    e.info = ZRK_JUI::controlInfo::selchanged;
    services.selected = 1;
    results.push_back(jui._winSendEvent(w, e));
    services.selected = 2;
    results.push_back(jui._winSendEvent(w, e));
    e.controlType = 15;
    results.push_back(jui._winSendEvent(w, e));
  }});
  EXPECT_EQ(results, (std::vector<std::optional<intptr_t>>{1, std::nullopt, std::nullopt}));
  EXPECT_EQ(take(), (lines{u"menu 10824", u"platform list"}));
}

TEST_F(TaskWindow, UserEventsDDEAndTheEndOfTheSession) {
  std::vector<std::optional<intptr_t>> results;
  run({[&](WinHandle w) {
    take();
    for (intptr_t id : {9403, 9400, 3, 77}) results.push_back(jui._winSendEvent(w, ZRK_JUI::userEvent(id, 0)));
    Event dde;
    dde.kind = ek::e_DDE;
    dde.dde = {ZRK_JUI::ddeKind::connect, u"zrk7", u"System", u""};
    results.push_back(jui._winSendEvent(w, dde));
    dde.dde.topic = u"Other";
    results.push_back(jui._winSendEvent(w, dde));
    dde.dde = {ZRK_JUI::ddeKind::execute, u"", u"System", u"open('a.zar')"};
    results.push_back(jui._winSendEvent(w, dde));
    Event end;
    end.kind = ek::e_EndSession;
    results.push_back(jui._winSendEvent(w, end));
  }});
  EXPECT_EQ(results, (std::vector<std::optional<intptr_t>>{std::nullopt, 1, 0, std::nullopt, 1, std::nullopt, 1, 1}));
  EXPECT_EQ(take(), (lines{u"menus", u"help Getting Started", u"dde open('a.zar')", u"exit", u"exit keep"}));
}

TEST_F(TaskWindow, ACloseRequestOfAMinimizedWindowRestoresItFirst) {
  run({[&](WinHandle w) {
         take();
         const int minimized[] = {ZRK_JUI::winState::minimized};
         jui.win_SetState(w, minimized);
         Event close;
         close.kind = ek::e_CloseRequest;
         EXPECT_EQ(jui._winSendEvent(w, close), 1);
       },
       [&](WinHandle) { EXPECT_TRUE(app.isMaximized()); }});
  EXPECT_EQ(take(), lines{u"close"});
}

TEST_F(TaskWindow, DroppedFilesAreReleasedAlsoWhenHandlingRaises) {
  run({[&](WinHandle w) {
    take();
    Event native;
    native.kind = ek::e_Native;
    native.message = 0x233;
    native.wParam = 42;
    jui._winSendEvent(w, native);
    native.wParam = 43;
    jui._winSendEvent(w, native);
  }});
  EXPECT_EQ(take(), (lines{u"drop 42", u"drop released 42", u"drop 43", u"drop released 43"}));
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace zrk::ide::shell::qel

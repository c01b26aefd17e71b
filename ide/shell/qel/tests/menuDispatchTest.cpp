#include "ide/shell/qel/menuDispatch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace zrk::ide::shell::qel {
namespace {

// Records the calls of the dispatcher as "what tag" lines.
struct recordingTarget : menuTarget {
  bool focusedEditorTakes(menuTag tag) override { return editorTags.count(tag) > 0; }
  void writeHistory(menuTag tag) override { note("history", tag); }
  bool runNamedCommand(namedCommand command) override {
    note("named", static_cast<unsigned>(command));
    return namedOutcome;
  }
  bool hasFocusedWindow() override { return focus; }
  bool focusedWindowIsEditor() override { return focusEditor; }
  std::optional<targetMachine> mainProjectTarget() override { return machine; }
  bool debuggerSignal() override { return debugger; }
  bool buildingSignal() override { return building; }
  std::optional<bool> tryCustomDirect(menuTag tag) override {
    note("custom", tag);
    return customClaims ? std::optional<bool>(true) : std::nullopt;
  }
  bool runDirect(menuTag tag) override {
    note("direct", tag);
    if (tag == 10932) zoom = std::round((zoom + 0.1) * 10) / 10;
    if (tag == 10933) zoom = std::round((zoom - 0.1) * 10) / 10;
    if (tag == 10934) zoom = 1.0;
    return directOutcome;
  }
  bool debugConfirm() override { return confirm; }
  bool checkOpenedProject() override { return projectOpen; }
  bool buildCommand(menuTag tag) override {
    note("build", tag);
    return true;
  }
  bool tryCommandSTag(menuTag tag) override { return tag == 10890; }
  bool isWebJump(menuTag tag) override { return tag == 777; }
  bool findReplaceIsActive() override { return findReplace; }
  bool findAgain(menuTag tag) override {
    note("find", tag);
    return true;
  }
  bool setEditorFocus(menuTag tag) override {
    note("list", tag);
    return true;
  }
  size_t recentWindowCount() override { return recent; }
  bool openRecentWindow(size_t index) override {
    note("recent", static_cast<unsigned>(index));
    return true;
  }
  void runTool(unsigned number) override { note("tool", number); }
  bool processRunCommands(menuTag tag) override {
    note("debugger", tag);
    return true;
  }

  void note(const char* what, unsigned tag) { calls.push_back(std::string(what) + " " + std::to_string(tag)); }
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::set<menuTag> editorTags;
  bool namedOutcome = true, directOutcome = true, focus = false, focusEditor = false, debugger = false,
       building = false, customClaims = false, confirm = true, projectOpen = true, findReplace = false;
  std::optional<targetMachine> machine;
  size_t recent = 0;
  double zoom = 1.0;
  std::vector<std::string> calls;
};

using lines = std::vector<std::string>;

TEST(MenuDispatch, FortyOneDirectCommandsInTheirPositions) {
  std::set<menuTag> tags;
  for (const directCommandRow& row : directCommands()) tags.insert(row.tag);
  EXPECT_EQ(tags.size(), 41u);
}

TEST(MenuDispatch, AnUnknownTagReachesTheDebuggerAndSucceeds) {
  recordingTarget t;
  EXPECT_TRUE(menuCommand(t, 12345));
  EXPECT_EQ(t.take(), lines{"debugger 12345"});
}

TEST(MenuDispatch, ZoomingInTwiceThenToNormalGivesOne) {
  recordingTarget t;
  menuCommand(t, 10932);
  menuCommand(t, 10932);
  EXPECT_DOUBLE_EQ(t.zoom, 1.2);
  menuCommand(t, 10934);
  EXPECT_DOUBLE_EQ(t.zoom, 1.0);
  EXPECT_EQ(t.take(), (lines{"direct 10932", "direct 10932", "direct 10934"}));
}

TEST(MenuDispatch, TheFocusedEditorComesFirstAndIsRecorded) {
  recordingTarget t;
  t.editorTags = {10861, 10914};
  EXPECT_TRUE(menuCommand(t, 10861));
  EXPECT_TRUE(menuCommand(t, 10914));
  EXPECT_EQ(t.take(), (lines{"history 10861", "history 10914"}));
}

TEST(MenuDispatch, ClaimedActionsGiveTheOutcome) {
  recordingTarget t;
  t.namedOutcome = false;
  EXPECT_FALSE(menuCommand(t, 10914));  // a named command that fails
  EXPECT_EQ(t.take(), lines{"named 10"});
  t.directOutcome = false;
  EXPECT_FALSE(menuCommand(t, 10861));  // File Exit
  EXPECT_EQ(t.take(), lines{"direct 10861"});
}

TEST(MenuDispatch, ConditionsOfDirectCommands) {
  struct Case {
    menuTag tag;
    bool focus, editor, debugger;
    lines calls;
  } cases[] = {
      // File Close: a focused window claims; without one the debugger ignores it.
      {10856, true, false, false, {"direct 10856"}},
      {10856, false, false, false, {"debugger 10856"}},
      // Print, Select All and the Go-to commands need a focused editor.
      {10859, true, false, false, {"debugger 10859"}},
      {10859, true, true, false, {"direct 10859"}},
      {10716, false, false, false, {"debugger 10716"}},
      {10678, true, true, false, {"direct 10678"}},
      // Context Help needs a focused window.
      {10864, false, false, false, {"debugger 10864"}},
      // Run goes to the debugger directly while it is present.
      {10827, false, false, true, {"debugger 10827"}},
      {10827, false, false, false, {"direct 10827"}},
      {10828, false, false, false, {"direct 10828"}},
  };
  for (const Case& c : cases) {
    recordingTarget t;
    t.focus = c.focus;
    t.focusEditor = c.editor;
    t.debugger = c.debugger;
    EXPECT_TRUE(menuCommand(t, c.tag));
    EXPECT_EQ(t.take(), c.calls) << c.tag;
  }
}

TEST(MenuDispatch, ThePlatformAlreadySelectedDoesNothingElseTheBuildSwitches) {
  recordingTarget t;
  t.machine = targetMachine::x86;
  EXPECT_TRUE(menuCommand(t, 10823));
  EXPECT_EQ(t.take(), lines{"direct 10823"});
  EXPECT_TRUE(menuCommand(t, 10824));
  EXPECT_EQ(t.take(), lines{"build 10824"});
  // Without a main project the open-project check stops it.
  t.machine.reset();
  t.projectOpen = false;
  EXPECT_TRUE(menuCommand(t, 10823));
  EXPECT_TRUE(t.take().empty());
  // A kept debug session stops it before the check.
  t.projectOpen = true;
  t.confirm = false;
  EXPECT_TRUE(menuCommand(t, 10816));
  EXPECT_TRUE(t.take().empty());
}

TEST(MenuDispatch, StopDebuggingDuringABuildStopsTheBuild) {
  recordingTarget t;
  t.building = true;
  EXPECT_TRUE(menuCommand(t, 10829));
  EXPECT_EQ(t.take(), lines{"direct 10818"});
  t.building = false;
  EXPECT_TRUE(menuCommand(t, 10829));
  EXPECT_EQ(t.take(), lines{"debugger 10829"});
}

TEST(MenuDispatch, GeneralAlternatives) {
  recordingTarget t;
  t.recent = 2;
  struct Case {
    menuTag tag;
    lines calls;
  } cases[] = {
      {10890, {}},                    // a refactoring entry
      {777, {}},                      // a web link
      {10845, {"debugger 10845"}},    // Find Next without the dialog in front
      {2401, {"list 2401"}},          {2999, {"list 2999"}},  {2400, {"debugger 2400"}},
      {2000, {"recent 0"}},           {2001, {"recent 1"}},   {2002, {"debugger 2002"}},
      {10898, {"tool 1"}},            {10906, {"tool 9"}},    {10907, {"named 21"}},
      {10805, {"custom 10805", "debugger 10805"}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(menuCommand(t, c.tag));
    EXPECT_EQ(t.take(), c.calls) << c.tag;
  }
  t.findReplace = true;
  EXPECT_TRUE(menuCommand(t, 10844));
  EXPECT_EQ(t.take(), lines{"find 10844"});
}

}  // namespace
}  // namespace zrk::ide::shell::qel

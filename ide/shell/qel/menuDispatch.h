// The main-menu dispatcher: decides which part of the IDE carries out a
// menu command. Sixteen positions are tried in order; each declines the tag
// or claims it, and the first claim ends the dispatch, whose outcome is
// then the claimed action's. A tag nobody else claims ends at the
// debugger's command processor, which ignores tags it does not know.
//
// The dispatcher keeps no state: it reads the focus, the signals, the main
// project and the histories through its target at the moment of dispatch.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ide/shell/qel/functionName.h"
#include "ide/shell/qel/namedCommands.h"

namespace zrk::ide::shell::qel {

// When a direct command claims its tag.
enum class claimRule : uint8_t {
  always,
  focusedWindow,  // a window has the keyboard focus
  focusedEditor,  // the focused window is a source editor
  targetsX86,     // the main project's current target profile is for x86
  targetsX64,
  debuggerOff,    // the debugger signal is false
  custom,         // the target decides (Go to Related Files, Code Expert)
};

struct directCommandRow {
  menuTag tag;
  uint8_t position;
  claimRule claim;
  std::u16string_view item;  // the menu item's text
};

inline constexpr size_t directCommandCount = 41;
const std::array<directCommandRow, directCommandCount>& directCommands();
inline constexpr std::array<menuTag, 10> buildCommandTags = {10816, 10821, 10817, 10822, 10823,
                                                            10824, 10815, 10711, 10819, 10820};
inline constexpr std::array<menuTag, 2> findAgainTags = {10845, 10844};

enum class targetMachine : uint8_t { x86, x64 };

// What the dispatcher asks of the IDE and the actions it calls. An action
// answers its outcome (false: it failed).
class menuTarget {
 public:
  virtual ~menuTarget() = default;

  // Position 1: the focused source editor's own action for the tag; false
  // when no editor has the focus or it declines.
  virtual bool focusedEditorTakes(menuTag tag) = 0;
  virtual void writeHistory(menuTag tag) = 0;
  virtual bool runNamedCommand(namedCommand command) = 0;

  virtual bool hasFocusedWindow() = 0;
  virtual bool focusedWindowIsEditor() = 0;
  virtual std::optional<targetMachine> mainProjectTarget() = 0;
  virtual bool debuggerSignal() = 0;
  virtual bool buildingSignal() = 0;
  // A direct command of the custom rule: nullopt declines, else the outcome.
  virtual std::optional<bool> tryCustomDirect(menuTag tag) = 0;
  // The action of a direct command that has claimed its tag.
  virtual bool runDirect(menuTag tag) = 0;

  virtual bool debugConfirm() = 0;
  virtual bool checkOpenedProject() = 0;
  virtual bool buildCommand(menuTag tag) = 0;
  // The refactoring and new-item entries, and the web links: claimed and
  // done when true.
  virtual bool tryCommandSTag(menuTag tag) = 0;
  virtual bool isWebJump(menuTag tag) = 0;
  // The modeless Find/Replace dialog exists and it or its parent is the
  // active window.
  virtual bool findReplaceIsActive() = 0;
  virtual bool findAgain(menuTag tag) = 0;
  virtual bool setEditorFocus(menuTag tag) = 0;
  virtual size_t recentWindowCount() = 0;
  virtual bool openRecentWindow(size_t index) = 0;
  virtual void runTool(unsigned number) = 0;
  virtual bool processRunCommands(menuTag tag) = 0;
};

// Dispatches one menu command; the outcome of the claimed action.
bool menuCommand(menuTarget& target, menuTag tag);

}  // namespace zrk::ide::shell::qel

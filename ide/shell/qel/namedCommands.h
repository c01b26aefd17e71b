// The table of named commands of the dispatcher: 24 menu tags bound to IDE
// commands without arguments (window arrangement, bookmark and error
// walks, the Tools dialogs, About ...). Fixed in the program; it keeps no
// state.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ide/shell/qel/functionName.h"

namespace zrk::ide::shell::qel {

// The commands, in the table's order.
enum class namedCommand : uint8_t {
  onLocateInProjectTree, startMemoryProfiler, installExamples, restoreAssociations, onStartMenuReplace, onPopup,
  onVerticalTile, onHorizontalTile, onCascade, onArrangeIcon, onMessageWindow, onViewProjectWindow, callErrorTable,
  pruneProjectEditors, onCloseInactiveEditors, onLockAllAditorWindowsTogether, helpAbout, onGotoNextBookmark,
  onGotoPreviousBookmark, onGotoNextError, onGotoPreviousError, configureTools, configRepository, configToolsDir
};

struct namedCommandRow {
  menuTag tag;
  namedCommand command;
  std::u16string_view operation;  // the class operation that carries it out
};

inline constexpr size_t namedCommandCount = 24;

const std::array<namedCommandRow, namedCommandCount>& namedCommands();

// The command bound to tag; fails when the tag has none. Runs nothing.
std::optional<namedCommand> _tryGetMenuCommand(menuTag tag);

}  // namespace zrk::ide::shell::qel

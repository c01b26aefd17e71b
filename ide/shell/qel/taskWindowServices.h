// What the task window's handler and creation steps call outside the
// shell: the dispatcher, the start-up and shut-down steps, the Welcome
// page, the script engine, menus and toolbars, DDE's open command, dropped
// files and the system's bits (the menu bar's item texts, the platform
// selector, the attached debugger). Subsystems that do not exist yet answer
// "nothing there" through their implementation.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/exception.h"
#include "ide/shell/qel/functionName.h"
#include "platform/jui/jui.h"

namespace zrk::ide::shell::qel {

class taskWindowServices {
 public:
  virtual ~taskWindowServices() = default;

  // The main-menu dispatcher; its outcome.
  virtual bool menuCommand(menuTag tag) = 0;
  // The text of the task window's menu bar item of tag; nullopt without a
  // menu bar or such an item.
  virtual std::optional<std::u16string> menuItemText(menuTag tag) = 0;
  // The selected index of the platform selector control.
  virtual int platformSelectorIndex(ZRK_JUI::WinHandle control) = 0;
  virtual void updatePlatformListButton() = 0;

  // Opens the IDE proper (options, toolbars, Messages window, recent
  // projects, start-up document); raises what stops it.
  virtual void openZNIK() = 0;
  // The error dialog of an exception, with a text added at its end.
  virtual void exceptionDialog(const Exception& e, std::u16string_view extraText) = 0;
  virtual bool isDebuggerPresent() = 0;
  virtual void setDebuggerIcon() = 0;
  // Shut-down: keepTaskWindow false destroys it as the last step.
  virtual void exitZNIK(bool keepTaskWindow) = 0;
  virtual void closeIDEwithSaveFilesPromt() = 0;

  virtual void closeWelcomePage() = 0;
  virtual void executeScriptFile(std::u16string_view file, std::u16string_view platform) = 0;
  virtual void replaceMenuInAllWindows() = 0;
  virtual void showWikiHelp(std::u16string_view topic) = 0;
  virtual void executeDDECommand(std::u16string_view command) = 0;

  // Activation: recent projects whose files are gone are dropped and the
  // Welcome page's list refreshed.
  virtual void checkExistingProjects() = 0;
  virtual void handleMenuItems() = 0;
  virtual void redirectToolbars() = 0;
  virtual void layoutToolbars() = 0;
  virtual void hideTooltip() = 0;

  // Creation: the process's command line without the program name, the
  // tab manager, the new-item wizard's settings, the memory profile's
  // bookmark, accepting dropped files, and handling and releasing a drop.
  virtual std::u16string commandLine() = 0;
  virtual void setUpTabManager() = 0;
  virtual void initNewModuleCustoms() = 0;
  virtual void memoryProfileBookmark(std::u16string_view name) = 0;
  virtual void acceptDroppedFiles(ZRK_JUI::WinHandle taskWindow) = 0;
  virtual void dragFiles(uintptr_t drop) = 0;
  virtual void finishDrop(uintptr_t drop) = 0;
};

}  // namespace zrk::ide::shell::qel

// The IDE program's wiring of the shell: the services the task window, the
// start-up and shut-down steps, the close command, the dispatcher and the
// script engine call, over the parts that exist (the window library, the
// signal hub, the settings, the studio, the Messages window, the script
// engine, the kernel). A subsystem that does not exist yet answers
// "nothing there": its call does nothing and succeeds.
#pragma once

#include <memory>
#include <string>

#include "foundation/gui/applicationWindow.h"
#include "foundation/program/profileTime.h"
#include "ide/debugger/scriptEngine/scriptEngine.h"
#include "ide/shell/Control/Studio/studio.h"
#include "ide/shell/CooperationService/cooperationService.h"
#include "ide/shell/qel/closeCommand.h"
#include "ide/shell/qel/inithxw.h"
#include "ide/shell/qel/menuDispatch.h"
#include "ide/shell/Form/messageForm/messageForm.h"
#include "ide/shell/qel/taskWindow.h"
#include "ide/shell/registryuser/registryUserInfo.h"

namespace zrk::ide::shell::qel {

// One section of the per-user settings as the task window's geometry reads
// and writes it.
class registrySection : public sectionSettings {
 public:
  registrySection(registryUserInfo& settings, std::u16string section)
      : settings_(settings), section_(std::move(section)) {}
  std::u16string readText(std::u16string_view name, std::u16string_view fallback) override;
  uint32_t readNumber(std::u16string_view name, uint32_t fallback) override;
  void writeText(std::u16string_view name, std::u16string_view text) override;
  void writeNumber(std::u16string_view name, uint32_t value) override;

 private:
  registryUserInfo& settings_;
  std::u16string section_;
};

class zrkServices : public taskWindowServices,
                    public inithxwServices,
                    public closeCommandServices,
                    public menuTarget,
                    public scriptEngine::engineServices {
 public:
  zrkServices(gui::applicationWindow& frame, cooperationService& signals, registryUserInfo& settings,
              startupState& startup, studio& ide, messageWindows& messages, std::u16string commandLine);

  // taskWindowServices
  bool menuCommand(menuTag tag) override;
  std::optional<std::u16string> menuItemText(menuTag tag) override;
  int platformSelectorIndex(ZRK_JUI::WinHandle) override { return 0; }
  void updatePlatformListButton() override {}
  void openZNIK() override;
  void exceptionDialog(const Exception& e, std::u16string_view extraText) override;
  bool isDebuggerPresent() override { return false; }
  void setDebuggerIcon() override {}
  void exitZNIK(bool keepTaskWindow) override { steps_.exitZNIK(keepTaskWindow); }
  inithxw& startupSteps() { return steps_; }
  void closeIDEwithSaveFilesPromt() override;
  void closeWelcomePage() override {}
  void executeScriptFile(std::u16string_view file, std::u16string_view platform) override;
  void replaceMenuInAllWindows() override {}
  void showWikiHelp(std::u16string_view topic) override;
  void executeDDECommand(std::u16string_view) override {}
  void checkExistingProjects() override {}
  void handleMenuItems() override {}
  void redirectToolbars() override {}
  // No toolbar or status bar exists: the documents' client area takes the
  // frame's whole client area.
  void layoutToolbars() override;
  void hideTooltip() override {}
  std::u16string commandLine() override { return commandLine_; }
  void setUpTabManager() override {}
  void initNewModuleCustoms() override {}
  void memoryProfileBookmark(std::u16string_view name) override;
  void acceptDroppedFiles(ZRK_JUI::WinHandle) override {}
  void dragFiles(uintptr_t) override {}
  void finishDrop(uintptr_t) override {}

  // inithxwServices
  std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name) override;
  void setEnvironmentVariable(std::u16string_view name, std::u16string_view value) override;
  void initToolsDirInfo() override {}
  void registerCustomControls() override {}
  void task_toolbar_show() override {}
  void displayMessageWindow() override { messages_._display(); }
  void create_ProjectBase() override {}
  void lockEditorsTogether(bool locked) override;
  void updateTitle() override { ide_.updateTitle(); }
  void loadProjectFKB() override {}
  void checkCommandLineArguments() override {}
  void applyLocale() override;
  bool hasProjectWindow() override { return false; }
  void setMainMenu() override;
  std::u16string ideExeDirectory() override { return ide_.ideExeDirectory(); }
  bool fileExists(std::u16string_view fileName) override;
  intptr_t shellOpen(std::u16string_view fileName) override;
  void errorBox(std::u16string_view caption, std::u16string_view text) override;
  bool debugConfirm() override { return true; }
  bool buildingState() override { return signals_.building()._state(); }
  bool askYesNo(std::u16string_view caption, std::u16string_view text) override;
  void stopBuildingByUser() override {}
  void closeHelp() override {}
  void closeProject1(bool) override {}
  bool hasMainProject() override { return false; }
  void closeProjectFKB() override {}
  void closeHelpTopicDB() override {}
  void destroyTaskWindow() override { frame_.destroy(); }
  void exceptionAsWarning(std::u16string_view text, std::exception_ptr trace) override {
    ide_.exceptionAsWarning(text, trace);
  }

  // closeCommandServices
  void closeProject() override {}
  bool closeProjectEditors() override { return true; }
  void setIdeClosing() override {}
  std::optional<ZRK_JUI::WinHandle> messageWindowFrame() override;
  std::vector<ZRK_JUI::WinHandle> taskWindowChildren() override;
  // The GUI library's windows of type 1 in the MDI client are its document
  // windows; nullopt for a window gone meanwhile.
  std::optional<bool> isDocumentWindow(ZRK_JUI::WinHandle window) override;
  // A declined close request gets the default processing: the window is
  // destroyed.
  void sendCloseRequest(ZRK_JUI::WinHandle window) override;

  // menuTarget
  bool focusedEditorTakes(menuTag) override { return false; }
  void writeHistory(menuTag) override {}
  bool runNamedCommand(namedCommand command) override;
  bool hasFocusedWindow() override;
  bool focusedWindowIsEditor() override { return false; }
  std::optional<targetMachine> mainProjectTarget() override { return std::nullopt; }
  bool debuggerSignal() override { return signals_.debugger()._state(); }
  bool buildingSignal() override { return signals_.building()._state(); }
  std::optional<bool> tryCustomDirect(menuTag) override { return std::nullopt; }
  bool runDirect(menuTag tag) override;
  bool checkOpenedProject() override { return false; }
  bool buildCommand(menuTag) override { return true; }
  bool tryCommandSTag(menuTag) override { return false; }
  bool isWebJump(menuTag) override { return false; }
  bool findReplaceIsActive() override { return false; }
  bool findAgain(menuTag) override { return true; }
  bool setEditorFocus(menuTag) override { return true; }
  size_t recentWindowCount() override { return 0; }
  bool openRecentWindow(size_t) override { return true; }
  void runTool(unsigned) override {}
  bool processRunCommands(menuTag) override { return true; }

  // engineServices
  void createScriptWindow(std::u16string_view) override {}
  void destroyScriptWindow() override {}
  void delayCall(uint32_t milliseconds, std::function<void()> action) override;
  void askBox(std::u16string_view title, std::u16string_view text) override;
  bool isSession() override { return false; }
  bool hasScriptTraceOption() override;
  uintptr_t addListener(scriptEngine::ideSignal signal, std::function<void(bool)> listener) override;
  void removeListener(scriptEngine::ideSignal signal, uintptr_t listener) override;
  void buildMainProject(bool) override {}
  void processRunCommand(uint32_t) override {}
  void garbageCollect() override;
  uint64_t usedHeapBytes() override;
  uint64_t workingSetBytes() override { return 0; }
  std::u16string currentTimeText() override;
  std::vector<std::u16string> profileTimeLines(std::u16string_view prefix) override {
    return timeProfile_.getLines(prefix);
  }
  void profileTimeReset() override { timeProfile_.init(); }

 private:
  listenerSignalTerm<bool>& signalOf(scriptEngine::ideSignal signal);

  gui::applicationWindow& frame_;
  cooperationService& signals_;
  registryUserInfo& settings_;
  startupState& startup_;
  studio& ide_;
  messageWindows& messages_;
  inithxw steps_;
  std::u16string commandLine_;
  program::profileTime timeProfile_;
  // The one engine of the run; its delayed resume and listeners refer to it.
  std::unique_ptr<scriptEngine::scriptEngine> engine_;
  uintptr_t lastListener_ = 0;
};

}  // namespace zrk::ide::shell::qel

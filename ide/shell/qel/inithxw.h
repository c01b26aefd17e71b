// The steps by which the IDE comes up and goes down: `load_cfg` (before the
// package initialisers: the IDE program's directory joins "PATH"),
// `openZNIK` (after the
// task window's creation: script options, toolbars and the Messages
// window, recent projects, the editors' lock, the title, the user
// interface with the examples set-up and the start-up document, the
// locale, the main menu) and `exitZNIK` (the debug-session and build
// questions, help, the project with its save prompts, the template frame
// base, the task window).
//
// Everything runs on the GUI thread, in the order given. The class keeps no
// state of its own: the parsed command line and script options are the
// start-up state, the stored flags are per-user settings.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "ide/shell/qel/startupOptions.h"
#include "ide/shell/registryuser/registryUserInfo.h"

namespace zrk::ide::shell::qel {

struct startupState;

// What the steps call outside the shell. Subsystems that do not exist yet
// answer "nothing there" through their implementation.
class inithxwServices {
 public:
  virtual ~inithxwServices() = default;

  // load_cfg: the process's environment variables (SetEnvironmentVariable
  // raises when the system refuses), the IDE variables and tool
  // directories of the path macros.
  virtual std::optional<std::u16string> getEnvironmentVariable(std::u16string_view name) = 0;
  virtual void setEnvironmentVariable(std::u16string_view name, std::u16string_view value) = 0;
  virtual void initToolsDirInfo() = 0;

  // openZNIK and init_ui.
  virtual void registerCustomControls() = 0;
  virtual void task_toolbar_show() = 0;
  // Opens the Messages window, or brings it up.
  virtual void displayMessageWindow() = 0;
  virtual void create_ProjectBase() = 0;
  // The editors' mode; also the check mark of the task window's item 10696.
  virtual void lockEditorsTogether(bool locked) = 0;
  virtual void updateTitle() = 0;
  // Opens the code-template frame base; raises when it cannot.
  virtual void loadProjectFKB() = 0;
  // Opens the start-up project or file, attaches the debugger, or shows the
  // Welcome page.
  virtual void checkCommandLineArguments() = 0;
  virtual void applyLocale() = 0;
  virtual bool hasProjectWindow() = 0;
  // Builds the main menu and sets it on the task window.
  virtual void setMainMenu() = 0;
  virtual void memoryProfileBookmark(std::u16string_view name) = 0;

  // The examples set-up: the IDE program's directory (with its trailing
  // backslash), whether a file exists, the shell's "open" (its result:
  // above 32 for success) and a task-modal error box.
  virtual std::u16string ideExeDirectory() = 0;
  virtual bool fileExists(std::u16string_view fileName) = 0;
  virtual intptr_t shellOpen(std::u16string_view fileName) = 0;
  virtual void errorBox(std::u16string_view caption, std::u16string_view text) = 0;

  // exitZNIK and _checkBuildingState.
  virtual bool debugConfirm() = 0;
  virtual bool buildingState() = 0;
  // A task-modal question box with Yes and No, No the default; true on Yes.
  virtual bool askYesNo(std::u16string_view caption, std::u16string_view text) = 0;
  virtual void stopBuildingByUser() = 0;
  virtual void closeHelp() = 0;
  virtual void closeProject1(bool keepTaskWindow) = 0;
  virtual bool hasMainProject() = 0;
  virtual void closeProjectFKB() = 0;
  virtual void closeHelpTopicDB() = 0;
  virtual void destroyTaskWindow() = 0;
  virtual void exceptionAsWarning(std::u16string_view text, std::exception_ptr trace) = 0;
};

class inithxw {
 public:
  inithxw(inithxwServices& services, registryUserInfo& settings, startupState& startup)
      : services_(services), settings_(settings), startup_(startup) {}

  // Appends the IDE program's directory to "PATH" (nothing when "PATH" is
  // not defined); a failure is a warning and an error box, and the start
  // goes on with the defaults.
  void load_cfg();
  // Raises what stops the opening (the template frame base, for one); the
  // later steps do not run then.
  void openZNIK();
  // keepTaskWindow false destroys the task window as the last step. Every
  // refusal returns normally and leaves the IDE running.
  void exitZNIK(bool keepTaskWindow);
  // True when the IDE may go on closing: no build runs, or the user agreed
  // to stop it.
  bool _checkBuildingState();
  void sampleSetup();

 private:
  void load_cfg_trapped();
  void show_Toolbars_and_MessageWin();
  void init_ui();

  inithxwServices& services_;
  registryUserInfo& settings_;
  startupState& startup_;
};

}  // namespace zrk::ide::shell::qel

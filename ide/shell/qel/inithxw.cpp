#include "ide/shell/qel/inithxw.h"

#include "foundation/format.h"
#include "ide/shell/qel/taskWindow.h"

namespace zrk::ide::shell::qel {

namespace {

constexpr std::u16string_view examplesInstaller = u"sampleSetup.msi";
constexpr intptr_t lastShellFailure = 32;

}  // namespace

void inithxw::load_cfg() {
  try {
    load_cfg_trapped();
  } catch (...) {
    services_.exceptionAsWarning(u"Cannot load saved IDE configuration", std::current_exception());
    services_.errorBox(u"Error", u"Cannot load saved IDE configuration. Default configuration is used.");
  }
  services_.initToolsDirInfo();
}

void inithxw::load_cfg_trapped() {
  std::u16string directory = services_.ideExeDirectory();
  if (std::optional<std::u16string> path = services_.getEnvironmentVariable(u"PATH"))
    services_.setEnvironmentVariable(u"PATH", format(u"%s;%s", *path, directory));
}

void inithxw::openZNIK() {
  applyScriptOptions(startup_.options(), startup_.script);
  services_.registerCustomControls();
  show_Toolbars_and_MessageWin();
  services_.create_ProjectBase();
  services_.lockEditorsTogether(settings_._getSettingsAsBoolean(u"editor", u"LockEditorsTogether", 1) != 0);
  services_.memoryProfileBookmark(u"show_Toolbars_and_MessageWin");
  services_.updateTitle();
  init_ui();
  services_.memoryProfileBookmark(u"end init_ui");
  services_.applyLocale();
  if (!services_.hasProjectWindow()) services_.setMainMenu();
}

void inithxw::show_Toolbars_and_MessageWin() {
  services_.task_toolbar_show();
  // The Messages window writes the flag as a stored boolean (11 or 10);
  // 1 and 0 mean the same.
  uint32_t shown = settings_._getSettingsAsDword(u"messageWin", u"showMessageWin", 1);
  if (shown != 0 && shown != 10) services_.displayMessageWindow();
}

void inithxw::init_ui() {
  services_.loadProjectFKB();
  services_.memoryProfileBookmark(u"loadProjectFKB");
  if (needsExamplesSetUp(startup_.commandLineArguments.empty(), settings_._getSettingsAsStr(u"", u"DemoInstallPath"),
                         settings_._getSettingsAsDword(u"", u"DemoInstall"))) {
    // Written first: the set-up is offered once, whatever its outcome.
    settings_.setSettingsAsDword(u"", u"DemoInstall", 1);
    sampleSetup();
  }
  services_.checkCommandLineArguments();
  services_.memoryProfileBookmark(u"open_StartupProject");
}

void inithxw::sampleSetup() {
  std::u16string installer = services_.ideExeDirectory() + std::u16string(examplesInstaller);
  if (!services_.fileExists(installer)) {
    services_.errorBox(u"File not found", format(u"IDE cannot find file\n'%s'", installer));
    return;
  }
  intptr_t result = services_.shellOpen(installer);
  if (result <= lastShellFailure)
    services_.errorBox(u"SampleSetup",
                       format(u"IDE cannot execute file\n'%s'\n, RC=%d", installer, static_cast<int>(result)));
}

void inithxw::exitZNIK(bool keepTaskWindow) {
  if (!services_.debugConfirm()) return;
  if (!_checkBuildingState()) return;
  services_.closeHelp();
  services_.closeProject1(keepTaskWindow);
  if (services_.hasMainProject()) return;
  services_.closeProjectFKB();
  services_.closeHelpTopicDB();
  if (keepTaskWindow) return;
  try {
    services_.destroyTaskWindow();
  } catch (...) {
    services_.exceptionAsWarning(u" winDestroy on shutdown IDE", std::current_exception());
  }
}

bool inithxw::_checkBuildingState() {
  if (!services_.buildingState()) return true;
  if (!services_.askYesNo(u"Question",
                          u"Build process or one of it's components is running. Are you sure you want to exit ZRK?"))
    return false;
  services_.stopBuildingByUser();
  return true;
}

}  // namespace zrk::ide::shell::qel

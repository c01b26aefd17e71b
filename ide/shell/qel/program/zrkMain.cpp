// The IDE program: the run sequence of the shell. The studio is made, the
// component libraries are checked (a refused one ends the program without
// a window), "PATH" gets the program's directory, the package initialisers
// run, the task window is created in MDI mode with the IDE's style flags,
// title, main menu and error handler, its message loop runs until the
// window is destroyed, and the IDE-state signal is then sent false.
#include <filesystem>
#include <string>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "commonTools/version/version.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "foundation/path.h"
#include "foundation/program/exceptionDump.h"
#include "foundation/program/outputStream.h"
#include "foundation/program/standardIO.h"
#include "foundation/registry/registry.h"
#include "foundation/ustring.h"
#include "ide/script/scriptHost.h"
#include "ide/script/scriptImpl.h"
#include "ide/shell/Control/Studio/studio.h"
#include "ide/shell/CooperationService/communicationTube.h"
#include "ide/shell/IDE/ideTubeHost.h"
#include "ide/shell/IDE/shellOpener.h"
#include "ide/shell/Menu/mainMenu.h"
#include "ide/shell/qel/componentVersions.h"
#include "ide/shell/Control/ideWindow/ideWindow.h"
#include "ide/shell/Form/Options/options.h"
#include "ide/shell/Form/messageForm/messageForm.h"
#include "ide/shell/qel/program/initializePackages.h"
#include "ide/shell/qel/program/messageViews.h"
#include "ide/shell/qel/program/scriptHostServices.h"
#include "ide/shell/qel/program/tubeWindows.h"
#include "ide/shell/qel/program/zrkServices.h"
#include "platform/process.h"
#include "platform/settingsStore.h"
#include "platform/versionResource.h"

using namespace zrk;
using namespace zrk::ide;
using namespace zrk::ide::shell::qel;

namespace {

// The online help site's page address up to its query key. The product's
// sites are not configured yet: the host is one that resolves nowhere.
constexpr std::u16string_view helpPages = u"https://wiki.zarnik.invalid/index.php?";

// The timers of timer signals belong to the communication window, which is
// made after the signal hub: the hub's requests are passed on to it.
struct tubeTimers : timerHost {
  communicationTube* tube = nullptr;
  void setTimer(listenerTimerSignalKeeper& keeper, unsigned interval) override {
    if (tube) tube->setTimer(keeper, interval);
  }
  void killTimer(listenerTimerSignalKeeper& keeper) override {
    if (tube) tube->killTimer(keeper);
  }
};

// The command line without the program's name, each argument that holds a
// blank quoted again.
std::u16string commandLineOf(int argc, char** argv) {
  std::u16string line;
  for (int i = 1; i < argc; ++i) {
    std::u16string argument = fromUtf8Lossy(argv[i]);
    if (!line.empty()) line += u' ';
    line += argument.find(u' ') == std::u16string::npos ? argument : u"\"" + argument + u"\"";
  }
  return line;
}

versionCheckSystem systemVersions() {
  return {[](std::u16string_view name) {
            std::error_code ignored;
            return std::filesystem::is_regular_file(path::hostPath(name), ignored);
          },
          [](std::u16string_view name) -> std::optional<uint64_t> {
            // Resolved against the current directory, as the existence is:
            // the system's reader would search the program's folder first.
            std::error_code ignored;
            std::u16string file =
                path::fromHostPath(std::filesystem::absolute(path::hostPath(name), ignored).string());
            std::optional<platform::VersionResource> resource = platform::readVersionResource(file, {});
            if (!resource) return std::nullopt;
            return uint64_t{resource->productVersionMS} << 32 | resource->productVersionLS;
          },
          [](std::u16string_view caption, std::u16string_view text) { platform::showMessageBox(caption, text); }};
}

std::u16string startDirectory() {
  std::error_code ignored;
  return path::fromHostPath(std::filesystem::current_path(ignored).string());
}

int run(int argc, char** argv) {
  std::unique_ptr<ZRK_JUI::Jui> jui = ZRK_JUI::makeSystemJui();
  gui::applicationWindow frame(*jui);
  historyRecorder history;
  tubeTimers timers;
  cooperationService signals(history, timers);
  platform::SettingsStore store = platform::SettingsStore::user();
  registry::registry reg(store);
  registryUserInfo settings(reg);
  support::version version(support::ideBuildTime);
  program::nullOutputStream nullStream;
  settingTerms terms;
  options fonts(settings, terms);

  shellOpener opener(frame, std::u16string(helpPages));
  studio ide({history, settings, signals, &opener}, nullStream, platform::executableFileName(), startDirectory(), fonts,
             version, *jui, storedZoomFactor(settings));
  if (!checkComponentVersions(systemVersions(), support::version::_getBuildZrkVersionInt())) return 0;

  registrySection geometrySettings(settings, u"initialMaxState");
  startupState startup;
  ideWindowList documentWindows(ide, frame, history, signals);
  program::standardIO standardIO;
  messageWindows messages(messageFormServices{ide, frame, documentWindows, settings, terms, standardIO, nullStream,
                                              messageViews(),
                                              [&opener](std::u16string_view topic) { opener.showWikiHelp(topic); }});
  zrkServices services(frame, signals, settings, startup, ide, messages, commandLineOf(argc, argv));
  services.profileTimeReset();
  services.startupSteps().load_cfg();

  ideTubeHost tubeHost(ide, frame);
  communicationTube tube(history, tubeWindows(), tubeHost, platform::currentProcessId());
  timers.tube = &tube;
  scriptHostServices scriptServices(tube, ide, [&frame](menuTag id) {
    frame.jui()._winSendEvent(frame.handle(), ZRK_JUI::menuEvent(id, 0));
  });
  script::scriptImpl predicates;
  script::scriptHost scripts(scriptServices, [&predicates](script::scriptHost& host) {
    predicates.makeIDEpredicates(host);
  });
  initializePackages(signals, scripts, tube);

  jui->jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
  // The display version and the configured user name, which no setting
  // holds yet: the title ends with the blank until the opening retitles it.
  std::u16string title = format(u"%s %s", version._getDisplayZrkVersion(), std::u16string());
  const ZRK_JUI::menu_struct* mainMenu = shell::menu::_prepareMenu();
  taskWindow task(frame, services, history, signals, geometrySettings, startup);
  jui->setErrorHandler([&history](ZRK_JUI::WinHandle, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      program::consoleOutputStream out(program::consoleOutputStream::which::error);
      program::dumpException(out, e);
      history.writeExtraInfo(out);
    } catch (const std::exception& e) {
      platform::showMessageBox(u"Zarnik IDE", fromUtf8Lossy(e.what()));
    }
  });
  const intptr_t styleFlags[] = {ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::TitleBar,     ZRK_JUI::wsf::Close,
                                 ZRK_JUI::wsf::Maximize,   ZRK_JUI::wsf::Minimize,     ZRK_JUI::wsf::ClipSiblings,
                                 ZRK_JUI::wsf::ClipChildren};
  frame.run(styleFlags, mainMenu, title,
            [&task](ZRK_JUI::WinHandle w, const ZRK_JUI::Event& e) { return task._main_Event(w, e); });
  signals.ideState().sendSignal(false);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const Exception& e) {
    program::consoleOutputStream out(program::consoleOutputStream::which::error);
    program::dumpException(out, e);
    return 1;
  }
}

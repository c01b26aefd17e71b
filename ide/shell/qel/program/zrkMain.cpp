// The IDE program: the run sequence of the shell. The component libraries
// are checked (a refused one ends the program without a window), the task
// window is created in MDI mode with the IDE's style flags and title, its
// message loop runs until the window is destroyed, and the IDE-state
// signal is then sent false.
#include <filesystem>
#include <string>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/exception.h"
#include "foundation/path.h"
#include "foundation/program/exceptionDump.h"
#include "foundation/program/outputStream.h"
#include "foundation/registry/registry.h"
#include "foundation/ustring.h"
#include "ide/shell/qel/componentVersions.h"
#include "ide/shell/qel/program/zrkServices.h"
#include "platform/process.h"
#include "platform/settingsStore.h"
#include "platform/versionResource.h"

using namespace zrk;
using namespace zrk::ide;
using namespace zrk::ide::shell::qel;

namespace {

// The timers of timer signals are the communication window's; the program
// has none yet, so no timer signal ticks.
struct noTimers : timerHost {
  void setTimer(listenerTimerSignalKeeper&, unsigned) override {}
  void killTimer(listenerTimerSignalKeeper&) override {}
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
            std::optional<platform::VersionResource> resource = platform::readVersionResource(name, {});
            if (!resource) return std::nullopt;
            return uint64_t{resource->productVersionMS} << 32 | resource->productVersionLS;
          },
          [](std::u16string_view caption, std::u16string_view text) { platform::showMessageBox(caption, text); }};
}

int run(int argc, char** argv) {
  if (!checkComponentVersions(systemVersions(), 7000)) return 0;

  std::unique_ptr<ZRK_JUI::Jui> jui = ZRK_JUI::makeSystemJui();
  gui::applicationWindow frame(*jui);
  historyRecorder history;
  noTimers timers;
  cooperationService signals(history, timers);
  platform::SettingsStore store = platform::SettingsStore::user();
  registry::registry reg(store);
  registryUserInfo settings(reg);
  registrySection geometrySettings(settings, u"initialMaxState");
  startupState startup;
  zrkServices services(frame, signals, startup, commandLineOf(argc, argv));
  taskWindow task(frame, services, history, signals, geometrySettings, startup);

  jui->setErrorHandler([](ZRK_JUI::WinHandle, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const Exception& e) {
      program::consoleOutputStream out(program::consoleOutputStream::which::error);
      program::dumpException(out, e);
    } catch (const std::exception& e) {
      platform::showMessageBox(u"Error", fromUtf8Lossy(e.what()));
    }
  });
  jui->jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
  const intptr_t styleFlags[] = {ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::TitleBar,     ZRK_JUI::wsf::Close,
                                 ZRK_JUI::wsf::Maximize,   ZRK_JUI::wsf::Minimize,     ZRK_JUI::wsf::ClipSiblings,
                                 ZRK_JUI::wsf::ClipChildren};
  frame.run(styleFlags, nullptr, u"Zarnik IDE ",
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

// The picture of the Messages window (messageWindowPicture): the IDE's MDI
// frame with the Messages window, its control showing lines written to the
// IDE's message stream, at zoom 1.2 (the title shows it). Ends after the
// milliseconds of its argument (default 4000).
#include <cstdlib>
#include <filesystem>

#include "ide/shell/Form/messageForm/messageForm.h"
#include "ide/shell/Form/messageForm/scintillaMessageView.h"

using namespace zrk;
using namespace zrk::ide;

namespace {

struct noTimers : timerHost {
  void setTimer(listenerTimerSignalKeeper&, unsigned) override {}
  void killTimer(listenerTimerSignalKeeper&) override {}
};

struct fixedFonts : studioFonts {
  std::shared_ptr<observable::varM<Font>> mono = std::make_shared<observable::varM<Font>>(Font{u"Consolas", 9, 0});
  Font mainFont() override { return Font{u"Verdana", 8, 0}; }
  std::shared_ptr<observable::varM<Font>> monotypeFontVar() override { return mono; }
};

}  // namespace

int main(int argc, char** argv) {
  unsigned shownFor = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4000;
  std::filesystem::path settingsFile = std::filesystem::temp_directory_path() / "messageWindowShow.settings";
  std::filesystem::remove(settingsFile);
  platform::SettingsStore store(settingsFile.string());
  registry::registry reg(store);
  registryUserInfo settings(reg);
  historyRecorder history;
  noTimers timers;
  cooperationService signals(history, timers);
  program::nullOutputStream nullStream;
  fixedFonts fonts;
  support::version version(support::ideBuildTime, u"Zarnik IDE", nullptr);
  auto jui = ZRK_JUI::makeSystemJui();
  jui->jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
  studio s(ideServices{history, settings, signals}, nullStream, u"C:\\Z\\bin\\zrk.exe", u"C:\\", fonts, version, *jui,
           1.0);
  gui::applicationWindow frame(*jui);
  ideWindowList list(s, frame, history, signals);
  settingTerms terms;
  program::standardIO standardIO;
  messageWindows windows(messageFormServices{s, frame, list, settings, terms, standardIO, nullStream,
                                             scintillaMessageView::make, nullptr});
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::Close,
                            ZRK_JUI::wsf::Maximize, ZRK_JUI::wsf::Minimize};
  frame.run(flags, nullptr, u"Zarnik IDE", [&](gui::WinHandle, const gui::Event& e) -> std::optional<intptr_t> {
    if (e.kind != ZRK_JUI::eventKind::e_Create) return std::nullopt;
    frame.postAction([&] {
      frame.setOuterRect({20, 20, 820, 620});
      s.updateTitle();
      windows._display();
      program::outputStream& out = s.outputMessageStream();
      for (const char16_t* line : {u"Compiling main.zar", u"main.zar(12,5) warning c631: unused variable 'X'",
                                   u"Linking demo.exe", u"Build ended: 0 errors, 1 warning"}) {
        out.write(line);
        out.nl();
      }
      s.zoomFactorInc(2);
    });
    frame.delayCall(shownFor, u"end", [&] { frame.destroy(); });
    return std::nullopt;
  });
  return 0;
}

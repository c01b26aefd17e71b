// The picture of the Messages window (messageWindowPicture): the IDE's MDI
// frame with the Messages window, its control showing lines written to the
// IDE's message stream, at zoom 1.2 (the title shows it). Ends after the
// milliseconds of its argument (default 4000).
#include <cstdlib>

#include "ide/shell/Control/Studio/tests/studioTesting.h"
#include "ide/shell/Form/messageForm/messageForm.h"
#include "ide/shell/Form/messageForm/scintillaMessageView.h"

using namespace zrk;
using namespace zrk::ide;

int main(int argc, char** argv) {
  unsigned shownFor = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : 4000;
  testing::studioWorld world;
  auto jui = ZRK_JUI::makeSystemJui();
  jui->jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
  studio s(ideServices{world.history, world.settings, world.signals}, world.nullStream, u"C:\\Z\\bin\\zrk.exe",
           u"C:\\", world.fonts, world.version, *jui, 1.0);
  gui::applicationWindow frame(*jui);
  ideWindowList list(s, frame, world.history, world.signals);
  settingTerms terms;
  program::standardIO standardIO;
  messageWindows windows(messageFormServices{s, frame, list, world.settings, terms, standardIO, world.nullStream,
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

// What the tests of the studio and of the windows that follow it share:
// the IDE object's world, fixed unscaled fonts (Verdana 8, Consolas 9),
// the IDE's version and a headless GUI library.
#pragma once

#include <memory>

#include "ide/shell/Control/Studio/studio.h"
#include "ide/shell/IDE/tests/ideTesting.h"
#include "platform/jui/headlessJui.h"

namespace zrk::ide::testing {

struct fixedFonts : studioFonts {
  Font main{u"Verdana", 8, 0};
  std::shared_ptr<observable::varM<Font>> mono = std::make_shared<observable::varM<Font>>(Font{u"Consolas", 9, 0});
  Font mainFont() override { return main; }
  std::shared_ptr<observable::varM<Font>> monotypeFontVar() override { return mono; }
};

struct studioWorld : ideWorld {
  fixedFonts fonts;
  support::version version{support::ideBuildTime, u"Zarnik IDE", nullptr};
  ZRK_JUI::HeadlessJui jui;

  std::unique_ptr<studio> makeStudio(double zoom = 1.0) {
    return std::make_unique<studio>(ideServices{history, settings, signals}, nullStream, u"C:\\Z\\bin\\zrk.exe",
                                    u"C:\\", fonts, version, jui, zoom);
  }
};

}  // namespace zrk::ide::testing

// What the Windows tests of document windows share: running a test's body
// in the IDE's frame (MDI mode, on Windows itself) from its message loop;
// the frame is destroyed when the body returns, which ends the loop. The
// fixture base holds the system's GUI library, a studio and the frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "foundation/gui/applicationWindow.h"
#include "ide/shell/Control/Studio/tests/studioTesting.h"

namespace zrk::ide::testing {

inline void inMdiFrame(ZRK_JUI::Jui& jui, gui::applicationWindow& frame, const std::function<void()>& body) {
  jui.jui_SetAttrVal(ZRK_JUI::attribute::mdiMode, 1);
  const intptr_t flags[] = {ZRK_JUI::wsf::TitleBar, ZRK_JUI::wsf::SizeBorder, ZRK_JUI::wsf::Close};
  frame.run(flags, nullptr, u"Zarnik IDE", [&](gui::WinHandle, const gui::Event& e) -> std::optional<intptr_t> {
    if (e.kind == ZRK_JUI::eventKind::e_Create)
      frame.postAction([&] {
        body();
        frame.destroy();
      });
    return std::nullopt;
  });
}

struct studioInFrame : ::testing::Test {
  std::unique_ptr<ZRK_JUI::Jui> jui = ZRK_JUI::makeSystemJui();
  studioWorld world;
  std::unique_ptr<studio> made = world.makeStudio();
  studio& s = *made;
  gui::applicationWindow frame{*jui};

  void inFrame(const std::function<void()>& body) { inMdiFrame(*jui, frame, body); }
};

}  // namespace zrk::ide::testing

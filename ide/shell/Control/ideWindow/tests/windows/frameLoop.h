// What the Windows tests of document windows share: running a test's body
// in the IDE's frame (MDI mode, on Windows itself) from its message loop;
// the frame is destroyed when the body returns, which ends the loop.
#pragma once

#include <functional>
#include <optional>

#include "foundation/gui/applicationWindow.h"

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

}  // namespace zrk::ide::testing

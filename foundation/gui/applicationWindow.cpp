#include "foundation/gui/applicationWindow.h"

namespace zrk::gui {

namespace winState = ZRK_JUI::winState;

void applicationWindow::run(std::span<const intptr_t> styleFlags, const ZRK_JUI::menu_struct* menu,
                            std::u16string_view title, EventHandler user) {
  auto withHelp = [this, user = std::move(user)](WinHandle w, const Event& e) -> std::optional<intptr_t> {
    if (e.kind == ZRK_JUI::eventKind::e_KeyDown && e.key == ZRK_JUI::keyCode::k_f1 &&
        e.modifiers == ZRK_JUI::modifier::c_Nothing && helpResponder_) {
      helpResponder_();
      return 0;
    }
    return user ? user(w, e) : std::nullopt;
  };
  jui().init(styleFlags, eventHandler(std::move(withHelp)), menu, u"", title);
}

int applicationWindow::sizeState() const {
  // win_GetState: visibility, enabling, then the size state.
  return jui().win_GetState(handle()).at(2);
}

bool applicationWindow::isMaximized() const { return sizeState() == winState::maximized; }
bool applicationWindow::isMinimized() const { return sizeState() == winState::minimized; }

void applicationWindow::setMaximized(bool maximized) {
  const int state[] = {maximized ? winState::maximized : winState::normal};
  jui().win_SetState(handle(), state);
}

}  // namespace zrk::gui

#include "foundation/gui/applicationWindow.h"

namespace zrk::gui {

namespace winState = ZRK_JUI::winState;

void applicationWindow::run(std::span<const intptr_t> styleFlags, const ZRK_JUI::menu_struct* menu,
                            std::u16string_view title, EventHandler user) {
  jui().init(styleFlags, eventHandler(std::move(user)), menu, u"", title);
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

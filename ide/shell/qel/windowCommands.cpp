#include "ide/shell/qel/windowCommands.h"

#include "platform/jui/mdiArrangement.h"

namespace zrk::ide::shell::qel {

void set_window_state(ZRK_JUI::Jui& jui, std::span<const ZRK_JUI::WinHandle> windows, int state) {
  const int flags[] = {state};
  for (ZRK_JUI::WinHandle window : windows) jui.win_SetState(window, flags);
}

void arrangeTextEditors(ZRK_JUI::Jui& jui, std::span<const ZRK_JUI::WinHandle> notTextEditors, arrangement how) {
  using namespace ZRK_JUI;
  set_window_state(jui, notTextEditors, winState::invisible);
  switch (how) {
    case arrangement::verticalTile: {
      const int modes[] = {mdiMode::vertical, mdiMode::skipDisabled};
      jui_MoveMDIWindowsTile(jui, modes);
      break;
    }
    case arrangement::horizontalTile: {
      const int modes[] = {mdiMode::horizontal, mdiMode::skipDisabled};
      jui_MoveMDIWindowsTile(jui, modes);
      break;
    }
    case arrangement::cascade: {
      const int modes[] = {mdiMode::skipDisabled};
      jui_MoveMDIWindowsCascade(jui, modes);
      break;
    }
  }
  set_window_state(jui, notTextEditors, winState::visible);
}

}  // namespace zrk::ide::shell::qel

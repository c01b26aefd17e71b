// The Window menu's arrangement commands: only text editors take part in
// tiling and cascading. The other document windows (project windows, the
// Messages window, the debugger's windows) are hidden while the GUI
// library arranges the visible documents, and shown again afterwards.
#pragma once

#include <cstdint>
#include <span>

#include "platform/jui/jui.h"

namespace zrk::ide::shell::qel {

enum class arrangement : uint8_t { verticalTile, horizontalTile, cascade };

// Applies one state flag to each window, in order. A handle that is no
// window raises the GUI library's error.
void set_window_state(ZRK_JUI::Jui& jui, std::span<const ZRK_JUI::WinHandle> windows, int state);

// onVerticalTile, onHorizontalTile, onCascade: notTextEditors are the open
// windows that are no text editors (get_not_TextEditorWin's order); they
// are made invisible, the documents are arranged skipping disabled ones,
// and they are made visible again.
void arrangeTextEditors(ZRK_JUI::Jui& jui, std::span<const ZRK_JUI::WinHandle> notTextEditors, arrangement how);

// onArrangeIcon: the icons of the minimised documents.
inline void onArrangeIcon(ZRK_JUI::Jui& jui) { jui.jui_ArrangeMDIIcons(); }

}  // namespace zrk::ide::shell::qel

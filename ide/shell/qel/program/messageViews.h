// The control the Messages window of the IDE program shows its text in:
// the GUI library's message control on Windows. The headless window system
// of the Linux program has no such control: there the window holds a view
// that keeps nothing of what is written.
#pragma once

#include "ide/shell/Form/messageForm/messageView.h"

namespace zrk::ide::shell::qel {

messageViewFactory messageViews();

}  // namespace zrk::ide::shell::qel

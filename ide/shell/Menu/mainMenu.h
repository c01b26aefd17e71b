// The task window's main menu as far as the IDE's commands exist: File
// (Exit), View (Messages, the three zoom commands) and Window (cascade,
// tiling, icons). The full main menu, with every standard menu, the recent
// files and the tools, takes its place when the menu handling exists.
#pragma once

#include "platform/jui/juiStructures.h"

namespace zrk::ide::shell::menu {

// A new main-menu term on the collected heap (a dynMenu of three
// top-level entries, tag 1 each); the caller keeps it reachable while it
// passes it to the GUI library, which copies what it reads.
const ZRK_JUI::menu_struct* _prepareMenu();

}  // namespace zrk::ide::shell::menu

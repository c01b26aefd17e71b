#include "platform/jui/mdiArrangement.h"

namespace ZRK_JUI {

void jui_MoveMDIWindowsTile(Jui& jui, std::span<const int>) { jui.jui_MoveMDIWindowsTile(); }

void jui_MoveMDIWindowsCascade(Jui& jui, std::span<const int>) { jui.jui_MoveMDIWindowsCascade(); }

}  // namespace ZRK_JUI

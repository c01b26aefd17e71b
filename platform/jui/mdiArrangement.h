// Tiling and cascading the MDI client's documents with a list of modes, as
// the IDE's Window menu asks for them: 0 horizontal, 1 vertical, 2 skip
// disabled documents (a list may combine them, e.g. [1, 2]).
#pragma once

#include <span>

#include "platform/jui/jui.h"

namespace ZRK_JUI {

namespace mdiMode {
inline constexpr int horizontal = 0;
inline constexpr int vertical = 1;
inline constexpr int skipDisabled = 2;
}  // namespace mdiMode

// The system's tile or cascade request to the MDI client with the flags of
// the modes; nothing without an MDI client. The headless window system has
// one tiling and one cascade of its visible documents: it ignores the
// modes.
void jui_MoveMDIWindowsTile(Jui& jui, std::span<const int> modes);
void jui_MoveMDIWindowsCascade(Jui& jui, std::span<const int> modes);

}  // namespace ZRK_JUI

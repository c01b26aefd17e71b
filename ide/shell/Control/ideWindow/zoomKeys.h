// The zoom keys of the environment: Ctrl+mouse wheel over a document
// window, and the hot keys Ctrl+Plus, Ctrl+Minus and Ctrl+0 (main keyboard
// and numeric pad) held on the frame window while it is active.
#pragma once

#include <array>
#include <cstdint>

#include "ide/shell/Control/Studio/studio.h"

namespace zrk::ide {

// A hot key: its identifier (two keys share one) and virtual key; all are
// held with MOD_CONTROL.
struct zoomHotKey {
  uintptr_t id;
  uint32_t virtualKey;
};
inline constexpr uint32_t modControl = 2;
// Registration order: 0x6B with VK_ADD and VK_OEM_PLUS, 0x6D with
// VK_SUBTRACT and VK_OEM_MINUS, 0x30 with the key 0 and VK_NUMPAD0.
inline constexpr std::array<zoomHotKey, 6> zoomHotKeys = {
    {{0x6B, 0x6B}, {0x6B, 0xBB}, {0x6D, 0x6D}, {0x6D, 0xBD}, {0x30, 0x30}, {0x30, 0x60}}};

// 0x6B zooms in one step, 0x6D out one step, 0x30 resets; other
// identifiers do nothing.
void dispatchHotkey(studio& s, uintptr_t id);

// A WM_MOUSEWHEEL whose key state (wParam's low word) is exactly MK_CONTROL
// zooms: in one step for a delta (the high word, unsigned) of exactly 120,
// out one step for any other. Answers whether it zoomed (the message is
// then not passed on).
bool wheelZoom(studio& s, uintptr_t wParam);

}  // namespace zrk::ide

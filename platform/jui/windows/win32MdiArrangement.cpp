#include <windows.h>

#include "platform/jui/mdiArrangement.h"

namespace ZRK_JUI {

namespace {

// The request's flags: horizontal or vertical tiling, and skipping
// disabled documents.
WPARAM flagsOf(std::span<const int> modes) {
  WPARAM flags = 0;
  for (int mode : modes) {
    if (mode == mdiMode::horizontal) flags |= MDITILE_HORIZONTAL;
    if (mode == mdiMode::vertical) flags |= MDITILE_VERTICAL;
    if (mode == mdiMode::skipDisabled) flags |= MDITILE_SKIPDISABLED;
  }
  return flags;
}

void sendToClient(Jui& jui, UINT message, std::span<const int> modes) {
  HWND client = reinterpret_cast<HWND>(jui.jui_GetAttrVal(attribute::mdiClient));
  if (client) SendMessageW(client, message, flagsOf(modes), 0);
}

}  // namespace

void jui_MoveMDIWindowsTile(Jui& jui, std::span<const int> modes) { sendToClient(jui, WM_MDITILE, modes); }

void jui_MoveMDIWindowsCascade(Jui& jui, std::span<const int> modes) { sendToClient(jui, WM_MDICASCADE, modes); }

}  // namespace ZRK_JUI

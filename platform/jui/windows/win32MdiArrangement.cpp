#include <windows.h>

#include "platform/jui/mdiArrangement.h"
#include "platform/jui/windows/win32Jui.h"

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

// A context of another form (the headless system, which this build has
// too) arranges its documents its own way.
void jui_MoveMDIWindowsTile(Jui& jui, std::span<const int> modes) {
  if (dynamic_cast<Win32Jui*>(&jui))
    sendToClient(jui, WM_MDITILE, modes);
  else
    jui.jui_MoveMDIWindowsTile();
}

void jui_MoveMDIWindowsCascade(Jui& jui, std::span<const int> modes) {
  if (dynamic_cast<Win32Jui*>(&jui))
    sendToClient(jui, WM_MDICASCADE, modes);
  else
    jui.jui_MoveMDIWindowsCascade();
}

}  // namespace ZRK_JUI

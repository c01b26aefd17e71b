// The Windows form's window tree walk, reported fonts and hot keys.
#include <cwchar>

#include "platform/jui/windows/win32Jui.h"

namespace ZRK_JUI {

namespace {

HWND hwndOf(WinHandle window) { return reinterpret_cast<HWND>(window); }

BOOL CALLBACK collectChild(HWND child, LPARAM list) {
  reinterpret_cast<std::vector<WinHandle>*>(list)->push_back(reinterpret_cast<WinHandle>(child));
  return TRUE;
}

}  // namespace

std::vector<WinHandle> Win32Jui::win_GetDescendants(WinHandle window) {
  if (!IsWindow(hwndOf(window))) raiseNativeCallError(u"win_GetDescendants", ERROR_INVALID_WINDOW_HANDLE);
  std::vector<WinHandle> found;
  EnumChildWindows(hwndOf(window), collectChild, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::optional<std::u16string> Win32Jui::win_GetReportedFontFace(WinHandle window) {
  auto font = reinterpret_cast<HFONT>(SendMessageW(hwndOf(window), WM_GETFONT, 0, 0));
  if (font == nullptr) return std::nullopt;
  LOGFONTW attributes{};
  if (GetObjectW(font, sizeof attributes, &attributes) == 0) return std::nullopt;
  return zrk::platform::windows::fromWide(attributes.lfFaceName, wcsnlen(attributes.lfFaceName, LF_FACESIZE));
}

bool Win32Jui::win_RegisterHotKey(WinHandle window, int id, unsigned modifiers, unsigned virtualKey) {
  return RegisterHotKey(hwndOf(window), id, modifiers, virtualKey) != 0;
}

bool Win32Jui::win_UnregisterHotKey(WinHandle window, int id) { return UnregisterHotKey(hwndOf(window), id) != 0; }

}  // namespace ZRK_JUI

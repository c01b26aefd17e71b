// The Windows form's window tree walk, reported fonts and hot keys.
#include <algorithm>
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

// Applications' hot-key ids lie below 0xC000; the second keys of an id take
// ids from 0xA000 on.
bool Win32Jui::win_RegisterHotKey(WinHandle window, int id, unsigned modifiers, unsigned virtualKey) {
  std::vector<HotKey>& keys = hotKeys_[hwndOf(window)];
  auto taken = [&](int systemId) {
    return std::any_of(keys.begin(), keys.end(), [&](const HotKey& key) { return key.systemId == systemId; });
  };
  int systemId = id;
  if (taken(systemId))
    for (systemId = 0xA000; taken(systemId);) ++systemId;
  if (!RegisterHotKey(hwndOf(window), systemId, modifiers, virtualKey)) return false;
  keys.push_back({id, systemId});
  return true;
}

bool Win32Jui::win_UnregisterHotKey(WinHandle window, int id) {
  auto found = hotKeys_.find(hwndOf(window));
  if (found == hotKeys_.end()) return false;
  std::vector<HotKey>& keys = found->second;
  auto oldest = std::find_if(keys.begin(), keys.end(), [&](const HotKey& key) { return key.id == id; });
  if (oldest == keys.end()) return false;
  bool released = UnregisterHotKey(hwndOf(window), oldest->systemId) != 0;
  keys.erase(oldest);
  if (keys.empty()) hotKeys_.erase(found);
  return released;
}

WPARAM Win32Jui::hotKeyIdOf(HWND window, WPARAM systemId) const {
  auto found = hotKeys_.find(window);
  if (found == hotKeys_.end()) return systemId;
  for (const HotKey& key : found->second)
    if (static_cast<WPARAM>(key.systemId) == systemId) return static_cast<WPARAM>(key.id);
  return systemId;
}

}  // namespace ZRK_JUI

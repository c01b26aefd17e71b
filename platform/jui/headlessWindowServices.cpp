// The headless system's window tree walk, reported fonts and hot keys.
#include <algorithm>

#include "platform/jui/headlessJui.h"

namespace ZRK_JUI {

std::vector<WinHandle> HeadlessJui::win_GetDescendants(WinHandle window) {
  std::vector<WinHandle> found;
  auto walk = [&](auto& self, WinHandle parent) -> void {
    for (WinHandle child : tree_.at(parent).children) {
      found.push_back(child);
      self(self, child);
    }
  };
  known(window, u"win_GetDescendants");
  walk(walk, window);
  return found;
}

std::optional<std::u16string> HeadlessJui::win_GetReportedFontFace(WinHandle window) {
  auto found = tree_.find(window);
  if (found == tree_.end() || !found->second.fontSet) return std::nullopt;
  return knownRecord(window, u"win_GetReportedFontFace").font.face;
}

bool HeadlessJui::win_RegisterHotKey(WinHandle window, int id, unsigned modifiers, unsigned virtualKey) {
  known(window, u"win_RegisterHotKey");
  bool taken = std::any_of(hotKeys_.begin(), hotKeys_.end(), [&](const HotKey& key) {
    return key.modifiers == modifiers && key.virtualKey == virtualKey;
  });
  if (taken) return false;
  hotKeys_.push_back({window, id, modifiers, virtualKey});
  return true;
}

bool HeadlessJui::win_UnregisterHotKey(WinHandle window, int id) {
  auto found = std::find_if(hotKeys_.begin(), hotKeys_.end(),
                            [&](const HotKey& key) { return key.window == window && key.id == id; });
  if (found == hotKeys_.end()) return false;
  hotKeys_.erase(found);
  return true;
}

bool HeadlessJui::pressHotKey(unsigned modifiers, unsigned virtualKey) {
  auto found = std::find_if(hotKeys_.begin(), hotKeys_.end(), [&](const HotKey& key) {
    return key.modifiers == modifiers && key.virtualKey == virtualKey;
  });
  if (found == hotKeys_.end()) return false;
  NativeMessage message;
  message.window = found->window;
  message.message = nativeMessage::hotKey;
  message.wParam = static_cast<uintptr_t>(found->id);
  message.lParam = makeLParam(modifiers, virtualKey);
  deliverNative(found->window, message);
  return true;
}

}  // namespace ZRK_JUI

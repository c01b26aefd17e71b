#include "platform/jui/jui.h"

#include "platform/jui/juiError.h"

namespace ZRK_JUI {

namespace {
// The system's code for a handle that is not a window.
constexpr unsigned long invalidWindowHandle = 1400;
}  // namespace

void Jui::jui_SetAttrVal(int attribute, intptr_t value) { attributes_[attribute] = value; }

intptr_t Jui::win_GetData(WinHandle window) const {
  auto found = windows_.find(window);
  if (found == windows_.end()) raiseNativeCallError(u"win_GetData", invalidWindowHandle);
  return found->second->data;
}

intptr_t Jui::win_GetIcon(WinHandle window) const {
  auto found = windows_.find(window);
  if (found == windows_.end()) raiseNativeCallError(u"win_GetIcon", invalidWindowHandle);
  return found->second->icon;
}

std::unique_ptr<Jui::WindowRecord> Jui::makeRecord(int type, const menu_struct* menu, EventHandler handler,
                                                  intptr_t data) {
  auto made = std::make_unique<WindowRecord>();
  made->handler = std::move(handler);
  made->data = data;
  made->type = type;
  made->menu = menuOfTerm(menu);
  made->font = defaultFont();
  return made;
}

Jui::WindowRecord* Jui::record(WinHandle window) {
  auto found = windows_.find(window);
  return found == windows_.end() ? nullptr : found->second.get();
}

Jui::WindowRecord& Jui::knownRecord(WinHandle window, const char16_t* function) {
  WindowRecord* known = record(window);
  if (known == nullptr) raiseNativeCallError(function, invalidWindowHandle);
  return *known;
}

std::optional<intptr_t> Jui::deliver(WinHandle window, const Event& event) {
  WindowRecord* target = record(window);
  if (target == nullptr || !target->handler) return std::nullopt;
  // The handler may destroy its own window: call a copy.
  EventHandler handler = target->handler;
  try {
    return handler(window, event);
  } catch (...) {
    if (errorHandler_) {
      try {
        errorHandler_(window, std::current_exception());
      } catch (...) {
        // An error handler that raises has nowhere to report to.
      }
    }
    return std::nullopt;
  }
}

Font defaultFont() { return Font{u"MS Sans Serif", 8, 0}; }

// The text is put together on the stack: in the x86 build the raise leaves
// this frame without running destructors.
void raiseNativeCallError(std::u16string_view function, unsigned long code) {
  char16_t text[160];
  size_t length = function.copy(text, 120);
  for (char16_t c : std::u16string_view(u": error ")) text[length++] = c;
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + code % 10);
    code /= 10;
  } while (code != 0);
  while (count > 0) text[length++] = static_cast<char16_t>(digits[--count]);
  XKWB_runJuiException(juiErrorCode::nativeCall, std::u16string_view(text, length));
}

}  // namespace ZRK_JUI

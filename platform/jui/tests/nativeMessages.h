// System messages as the window systems deliver them, for the library's
// tests.
#pragma once

#include "platform/jui/nativeMessage.h"

namespace ZRK_JUI::testing {

inline NativeMessage native(uint32_t number, uintptr_t wParam = 0, intptr_t lParam = 0, int modifiers = 0) {
  NativeMessage m;
  m.message = number;
  m.wParam = wParam;
  m.lParam = lParam;
  m.modifiers = modifiers;
  return m;
}

}  // namespace ZRK_JUI::testing

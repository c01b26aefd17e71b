// The message loop of tests on Windows itself: runs it until done() or
// the time is up (false then).
#pragma once

#include <windows.h>

#include <functional>

namespace ZRK_JUI::testing {

inline bool pumpUntil(const std::function<bool()>& done, DWORD milliseconds = 3000) {
  DWORD start = GetTickCount();
  while (!done()) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(1);
  }
  return true;
}

}  // namespace ZRK_JUI::testing

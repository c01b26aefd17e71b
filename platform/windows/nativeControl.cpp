#include "platform/nativeControl.h"

#include <string>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {

std::unique_ptr<NativeControl> NativeControl::create(std::u16string_view className, uintptr_t parent, int id,
                                                     uint32_t style, int x, int y, int width, int height) {
  std::u16string name(className);
  HWND window = CreateWindowExW(0, windows::wide(name), L"", WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                                reinterpret_cast<HWND>(parent), reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (!window) return nullptr;
  return std::unique_ptr<NativeControl>(new NativeControl(reinterpret_cast<uintptr_t>(window)));
}

NativeControl::~NativeControl() {
  HWND window = reinterpret_cast<HWND>(handle_);
  if (IsWindow(window)) DestroyWindow(window);
}

intptr_t NativeControl::send(uint32_t message, uintptr_t wParam, intptr_t lParam) const {
  return SendMessageW(reinterpret_cast<HWND>(handle_), message, wParam, lParam);
}

void NativeControl::move(int x, int y, int width, int height) const {
  MoveWindow(reinterpret_cast<HWND>(handle_), x, y, width, height, TRUE);
}

}  // namespace zrk::platform

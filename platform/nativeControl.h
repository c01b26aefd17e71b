// A child window of a system control class (a registered window class
// such as "Scintilla") inside a window of the GUI library, and the
// messages sent to it. Windows only: the headless window system of Linux
// has no system controls, so this service exists in the win64 build alone
// (its users are the library's Windows-only controls).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace zrk::platform {

class NativeControl {
 public:
  // A visible child of parent (a window handle) with the class, id and
  // style bits given (WS_CHILD | WS_VISIBLE are always added). Fails
  // (nullptr) when the system makes no such window.
  static std::unique_ptr<NativeControl> create(std::u16string_view className, uintptr_t parent, int id,
                                               uint32_t style, int x, int y, int width, int height);
  // Destroys the window unless the system already did (with its parent).
  ~NativeControl();
  NativeControl(const NativeControl&) = delete;
  NativeControl& operator=(const NativeControl&) = delete;

  uintptr_t handle() const { return handle_; }
  intptr_t send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
  void move(int x, int y, int width, int height) const;

 private:
  explicit NativeControl(uintptr_t handle) : handle_(handle) {}
  uintptr_t handle_;
};

}  // namespace zrk::platform

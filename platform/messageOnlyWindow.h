// A message-only window of a class of its own (RegisterClassExW,
// CreateWindowExW under HWND_MESSAGE): a window that shows nothing, is not
// among the top-level windows, and receives posted messages, its timers'
// WM_TIMER and messages other processes send it (WM_COPYDATA) from the
// creating thread's message loop.
//
// Windows only: Linux has no such windows, so the system's form there
// raises when asked for one (its users are the development environment's
// Windows parts; their logic is tested with fakes of this interface).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace zrk::platform {

inline constexpr uint32_t WM_TIMER_message = 0x0113;
inline constexpr uint32_t WM_COPYDATA_message = 0x004A;

// One message as the window receives it. For WM_COPYDATA, copyDataKey is
// dwData and copyData the cbData bytes at lpData (empty when lpData is
// null); the bytes are the sender's and live only during the call.
struct WindowMessage {
  uint32_t number = 0;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
  uintptr_t copyDataKey = 0;
  std::span<const uint8_t> copyData;
};

class MessageOnlyWindow {
 public:
  // The window's answer to a message; nullopt: the default window
  // procedure's.
  using Procedure = std::function<std::optional<intptr_t>(const WindowMessage&)>;
  // Receives an exception that left the procedure (none passes through
  // the system's frames): the message then gets the answer 0, or, for
  // WM_CREATE, fails the creation, which raises that exception.
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  virtual ~MessageOnlyWindow() = default;
  virtual uintptr_t handle() const = 0;
  // PostMessageW with wParam and lParam 0; the system's error code when it
  // refused (0: posted).
  virtual uint32_t post(uint32_t message) = 0;
  // SetTimer and KillTimer on the window; raise the native-call error of
  // "SetTimer" or "KillTimer" with the system's code.
  virtual void setTimer(uintptr_t id, unsigned milliseconds) = 0;
  virtual void killTimer(uintptr_t id) = 0;
  // DestroyWindow, then UnregisterClassW of its class: raise the
  // native-call error of "DestroyWindow", or of "UnregisterClass" with the
  // value "class name".
  virtual void destroy() = 0;
};

class MessageOnlyWindows {
 public:
  virtual ~MessageOnlyWindows() = default;
  // Registers the class (no style, icon, cursor, brush or menu) and
  // creates the window with that class and name; WM_CREATE reaches the
  // procedure before this returns. Raises the native-call error of
  // "RegisterClassEx" or "CreateWindowEx" (or the error of WM_CREATE).
  virtual std::unique_ptr<MessageOnlyWindow> create(std::u16string_view className, std::u16string_view windowName,
                                                    MessageOnlyWindow::Procedure procedure,
                                                    MessageOnlyWindow::ErrorHandler errors) = 0;
};

// The system's windows (Linux: creation raises the native-call error of
// "CreateWindowEx", code 120, not supported).
MessageOnlyWindows& systemMessageOnlyWindows();

}  // namespace zrk::platform

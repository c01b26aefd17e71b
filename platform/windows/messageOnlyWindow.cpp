#include "platform/messageOnlyWindow.h"

#include <string>

#include "foundation/exceptions/nativeCallException.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

[[noreturn]] void raiseLastError(std::u16string_view call, std::initializer_list<Exception::ExtraValue> extras = {}) {
  DWORD code = GetLastError();
  throw nativeCallException(call, code, windows::systemErrorText(code), extras);
}

// What the window procedure reaches through the window's user data: the
// procedure, the error handler and, during WM_CREATE, the error that
// failed the creation.
struct WindowRecord {
  MessageOnlyWindow::Procedure procedure;
  MessageOnlyWindow::ErrorHandler errors;
  std::exception_ptr creationError;
};

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* record = reinterpret_cast<WindowRecord*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!record) return DefWindowProcW(window, message, wParam, lParam);
  WindowMessage received{message, wParam, lParam, 0, {}};
  if (message == WM_COPYDATA) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data) {
      received.copyDataKey = data->dwData;
      if (data->lpData) received.copyData = {static_cast<const uint8_t*>(data->lpData), data->cbData};
    }
  }
  try {
    std::optional<intptr_t> answer = record->procedure(received);
    return answer ? *answer : DefWindowProcW(window, message, wParam, lParam);
  } catch (...) {
    if (message == WM_CREATE) {
      record->creationError = std::current_exception();
      return -1;
    }
    if (record->errors) record->errors(std::current_exception());
    return 0;
  }
}

class SystemWindow : public MessageOnlyWindow {
 public:
  SystemWindow(std::u16string className, std::unique_ptr<WindowRecord> record)
      : className_(std::move(className)), record_(std::move(record)) {}
  // A window that was not destroyed goes with its record.
  ~SystemWindow() override {
    if (window_) {
      DestroyWindow(window_);
      UnregisterClassW(windows::wide(className_), GetModuleHandleW(nullptr));
    }
  }

  void created(HWND window) { window_ = window; }
  uintptr_t handle() const override { return reinterpret_cast<uintptr_t>(window_); }

  uint32_t post(uint32_t message) override {
    return PostMessageW(window_, message, 0, 0) ? 0 : GetLastError();
  }
  void setTimer(uintptr_t id, unsigned milliseconds) override {
    if (!SetTimer(window_, id, milliseconds, nullptr)) raiseLastError(u"SetTimer");
  }
  void killTimer(uintptr_t id) override {
    if (!KillTimer(window_, id)) raiseLastError(u"KillTimer");
  }
  void destroy() override {
    if (!DestroyWindow(window_)) raiseLastError(u"DestroyWindow");
    window_ = nullptr;
    if (!UnregisterClassW(windows::wide(className_), GetModuleHandleW(nullptr)))
      raiseLastError(u"UnregisterClass", {{u"class name", className_}});
  }

  WindowRecord& record() { return *record_; }

 private:
  std::u16string className_;
  std::unique_ptr<WindowRecord> record_;
  HWND window_ = nullptr;
};

class SystemWindows : public MessageOnlyWindows {
 public:
  std::unique_ptr<MessageOnlyWindow> create(std::u16string_view className, std::u16string_view windowName,
                                            MessageOnlyWindow::Procedure procedure,
                                            MessageOnlyWindow::ErrorHandler errors) override {
    std::u16string classText(className), nameText(windowName);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = windows::wide(classText);
    if (!RegisterClassExW(&windowClass)) raiseLastError(u"RegisterClassEx");
    auto made = std::make_unique<SystemWindow>(
        classText, std::make_unique<WindowRecord>(WindowRecord{std::move(procedure), std::move(errors), nullptr}));
    HWND window = CreateWindowExW(0, windows::wide(classText), windows::wide(nameText), 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, instance, &made->record());
    if (!window) {
      DWORD code = GetLastError();
      UnregisterClassW(windows::wide(classText), instance);
      if (made->record().creationError) std::rethrow_exception(made->record().creationError);
      throw nativeCallException(u"CreateWindowEx", code, windows::systemErrorText(code));
    }
    made->created(window);
    return made;
  }
};

}  // namespace

MessageOnlyWindows& systemMessageOnlyWindows() {
  static SystemWindows windows;
  return windows;
}

}  // namespace zrk::platform

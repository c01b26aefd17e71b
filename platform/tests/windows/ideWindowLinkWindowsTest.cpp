// The system's link to the development environment finds its message-only
// communication window and delivers WM_COPYDATA to it. (On Windows a search
// without a parent sees top-level windows only and would miss it; wine's
// search also sees message-only windows, so that miss cannot be shown here.)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "platform/ideWindowLink.h"
#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

struct Received {
  std::mutex lock;
  uintptr_t key = 0;
  std::u16string text;
};
Received received;

LRESULT CALLBACK tubeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COPYDATA) {
    auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::lock_guard hold(received.lock);
    received.key = data->dwData;
    received.text.assign(static_cast<const char16_t*>(data->lpData), data->cbData / sizeof(char16_t));
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The development environment's side: a message-only window of the class
// and name, served by a thread of its own until the window is destroyed.
class CommunicationTube {
 public:
  explicit CommunicationTube(const wchar_t* name) {
    thread_ = std::thread([this, name] {
      WNDCLASSW windowClass{};
      windowClass.lpfnWndProc = tubeProcedure;
      windowClass.hInstance = GetModuleHandleW(nullptr);
      windowClass.lpszClassName = L"IDECommunicationTube";
      RegisterClassW(&windowClass);
      HWND window = CreateWindowExW(0, L"IDECommunicationTube", name, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
      {
        std::lock_guard hold(lock_);
        window_ = window;
        made_ = true;
      }
      ready_.notify_all();
      MSG message;
      while (window && GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    });
    std::unique_lock hold(lock_);
    ready_.wait(hold, [this] { return made_; });
  }
  ~CommunicationTube() {
    if (window_) PostMessageW(window_, WM_QUIT, 0, 0);
    thread_.join();
  }
  HWND window() const { return window_; }

 private:
  std::thread thread_;
  std::mutex lock_;
  std::condition_variable ready_;
  bool made_ = false;
  HWND window_ = nullptr;
};

TEST(IdeWindowLinkWindows, TheMessageOnlyTubeGetsKeyAndText) {
  CommunicationTube tube(L"zrkTestLink");
  ASSERT_NE(tube.window(), nullptr);

  std::unique_ptr<IdeWindowLink> link = systemIdeWindowLink();
  // In a fresh wine prefix the desktop that owns message-only windows is
  // still being set up while the first programs run, and a search from
  // another thread may miss a window just made; the search is asked again
  // for a while (the link itself searches once, as a user's compiler run
  // does against a running environment).
  WindowHandle found = 0;
  for (int attempt = 0; attempt < 200 && !found; ++attempt) {
    found = link->findWindowExW(ideWindowClass, u"zrkTestLink");
    if (!found) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(found, reinterpret_cast<WindowHandle>(tube.window()));
  std::u16string text = u"c:\\sources\\main.zar";
  CopyData record{ideFileBegin, static_cast<uint32_t>(text.size() * sizeof(char16_t)), {}};
  record.data.assign(reinterpret_cast<const uint8_t*>(text.data()),
                     reinterpret_cast<const uint8_t*>(text.data() + text.size()));
  link->sendCopyData(found, record);  // returns once the window has handled it

  std::lock_guard hold(received.lock);
  EXPECT_EQ(received.key, 42u);
  EXPECT_EQ(received.text, text);
  EXPECT_EQ(link->findWindowExW(ideWindowClass, u"someOtherLink"), 0u);
}

}  // namespace
}  // namespace zrk::platform

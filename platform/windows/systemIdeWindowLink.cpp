#include "platform/ideWindowLink.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {

class SystemIdeWindowLink : public IdeWindowLink {
 public:
  // The development environment's communication window is message-only:
  // a search without a parent sees top-level windows only and would never
  // find it.
  WindowHandle findWindowExW(std::u16string_view className, std::u16string_view windowName) override {
    std::u16string classText(className), nameText(windowName);
    HWND window = FindWindowExW(HWND_MESSAGE, nullptr, windows::wide(classText), windows::wide(nameText));
    return reinterpret_cast<WindowHandle>(window);
  }

  void sendCopyData(WindowHandle window, const CopyData& record) override {
    COPYDATASTRUCT data{};
    data.dwData = record.dwData;
    data.cbData = record.cbData;
    data.lpData = const_cast<uint8_t*>(record.data.data());
    SendMessageW(reinterpret_cast<HWND>(window), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }
};

}  // namespace

std::unique_ptr<IdeWindowLink> systemIdeWindowLink() { return std::make_unique<SystemIdeWindowLink>(); }

}  // namespace zrk::platform

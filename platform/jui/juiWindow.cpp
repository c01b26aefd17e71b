#include "platform/jui/juiWindow.h"

#include <atomic>

#include "platform/imageBase.h"

namespace ZRK_JUI {

namespace {

// Linux has no cursors of this library to show: each created cursor is a
// new handle, and setting or destroying one does nothing.
class SystemCursors : public CursorService {
 public:
  CursorHandle createCursor(intptr_t, int, int, int, int, std::span<const uint8_t>, std::span<const uint8_t>) override {
    return ++lastHandle_;
  }
  void setCursor(CursorHandle) override {}
  void destroyCursor(CursorHandle) override {}

 private:
  std::atomic<CursorHandle> lastHandle_{0};
};

std::unique_ptr<CursorService>& installed() {
  static std::unique_ptr<CursorService> service = std::make_unique<SystemCursors>();
  return service;
}

}  // namespace

_win_data* XKWB_GetWinData(WINDOW window) { return window ? &window->winData : nullptr; }

intptr_t jui_GetAttrVal(int attribute) {
  if (attribute == juiAttribute::instanceHandle)
    return reinterpret_cast<intptr_t>(zrk::platform::programImageBase());
  return 0;
}

CursorService& cursorService() { return *installed(); }

std::unique_ptr<CursorService> installCursorService(std::unique_ptr<CursorService> service) {
  std::unique_ptr<CursorService> previous = std::move(installed());
  installed() = service ? std::move(service) : std::make_unique<SystemCursors>();
  return previous;
}

}  // namespace ZRK_JUI

#include <memory>

#include "ide/shell/qel/program/tubeWindows.h"

namespace zrk::ide::shell::qel {

namespace {

class inertWindow : public platform::MessageOnlyWindow {
 public:
  uintptr_t handle() const override { return 1; }
  uint32_t post(uint32_t) override { return 0; }
  void setTimer(uintptr_t, unsigned) override {}
  void killTimer(uintptr_t) override {}
  void destroy() override {}
};

class inertWindows : public platform::MessageOnlyWindows {
 public:
  std::unique_ptr<platform::MessageOnlyWindow> create(std::u16string_view, std::u16string_view,
                                                      platform::MessageOnlyWindow::Procedure,
                                                      platform::MessageOnlyWindow::ErrorHandler) override {
    return std::make_unique<inertWindow>();
  }
};

}  // namespace

platform::MessageOnlyWindows& tubeWindows() {
  static inertWindows windows;  // stateless
  return windows;
}

}  // namespace zrk::ide::shell::qel

#include "platform/messageOnlyWindow.h"

#include "foundation/exceptions/nativeCallException.h"

namespace zrk::platform {
namespace {

// Linux has no message-only windows: the environment's windows are the
// Windows build's.
class NoWindows : public MessageOnlyWindows {
 public:
  std::unique_ptr<MessageOnlyWindow> create(std::u16string_view, std::u16string_view, MessageOnlyWindow::Procedure,
                                            MessageOnlyWindow::ErrorHandler) override {
    throw nativeCallException(u"CreateWindowEx", 120, u"This function is not supported on this system.");
  }
};

}  // namespace

MessageOnlyWindows& systemMessageOnlyWindows() {
  static NoWindows windows;
  return windows;
}

}  // namespace zrk::platform

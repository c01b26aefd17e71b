#include "platform/ideWindowLink.h"

namespace zrk::platform {
namespace {

// Linux has no window of the development environment to talk to.
class SystemIdeWindowLink : public IdeWindowLink {
 public:
  WindowHandle findWindowExW(std::u16string_view, std::u16string_view) override { return 0; }
  void sendCopyData(WindowHandle, const CopyData&) override {}
};

}  // namespace

std::unique_ptr<IdeWindowLink> systemIdeWindowLink() { return std::make_unique<SystemIdeWindowLink>(); }

}  // namespace zrk::platform

#include "platform/ideWindowLink.h"

namespace zrk::platform {
namespace {

// Linux has no window of the development environment to talk to.
class SystemIdeWindowLink : public IdeWindowLink {
 public:
  WindowHandle findWindowExW(std::u16string_view, std::u16string_view) override { return 0; }
  void sendCopyData(WindowHandle, const CopyData&) override {}
};

std::unique_ptr<IdeWindowLink>& current() {
  static std::unique_ptr<IdeWindowLink> link = std::make_unique<SystemIdeWindowLink>();
  return link;
}

}  // namespace

IdeWindowLink& ideWindowLink() { return *current(); }

std::unique_ptr<IdeWindowLink> installIdeWindowLink(std::unique_ptr<IdeWindowLink> link) {
  if (!link) link = std::make_unique<SystemIdeWindowLink>();
  std::swap(link, current());
  return link;
}

}  // namespace zrk::platform

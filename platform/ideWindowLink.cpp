#include "platform/ideWindowLink.h"

namespace zrk::platform {
namespace {

std::unique_ptr<IdeWindowLink>& current() {
  static std::unique_ptr<IdeWindowLink> link = systemIdeWindowLink();
  return link;
}

}  // namespace

IdeWindowLink& ideWindowLink() { return *current(); }

std::unique_ptr<IdeWindowLink> installIdeWindowLink(std::unique_ptr<IdeWindowLink> link) {
  if (!link) link = systemIdeWindowLink();
  std::swap(link, current());
  return link;
}

}  // namespace zrk::platform

#include "projectStorage/factory/fileStamper.h"

#include "foundation/path.h"

namespace storage::fileStamper {

fileStamp getFileStamp(std::u16string_view fileName) {
  if (fileName.empty()) return {1, {}};
  auto attributes = zrk::platform::getFileAttributes(fileName);
  if (!attributes) return {};
  auto identity = zrk::platform::fileIdentity(zrk::path::hostPath(fileName));
  return {attributes->lastWriteTime, identity.value_or(zrk::platform::FileIdentity{})};
}

}  // namespace storage::fileStamper

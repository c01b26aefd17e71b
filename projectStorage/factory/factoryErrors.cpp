#include "projectStorage/factory/factoryErrors.h"

#include "foundation/format.h"
#include "projectStorage/storage/termText.h"

namespace storage::factoryErrors {

zrk::Exception interfaceMismatchVersion(std::u16string_view interfaceName, uint32_t userVersion,
                                        uint32_t libraryVersion) {
  return zrk::Exception(u"zrk\\validator::interfaceMismatchVersion", u"ProjectKeep: Wrong version of interface")
      .with(u"Arguments", zrk::format(u" %s (user: %d, DLL: %d)", interfaceName, userVersion, libraryVersion));
}

zrk::Exception notFoundOrInvalid(std::u16string_view rulesName, std::span<const std::u16string> directories) {
  return zrk::Exception(u"zrk\\buildRules::notFoundOrInvalid", u"Not found rules file")
      .with(u"Arguments", zrk::format(u"Rules file '%s.%s' is not found for paths: ", rulesName, u"rules") +
                              termText::stringListText(directories));
}

}  // namespace storage::factoryErrors

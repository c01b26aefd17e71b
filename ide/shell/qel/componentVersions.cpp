#include "ide/shell/qel/componentVersions.h"

#include "foundation/format.h"

namespace zrk::ide::shell::qel {

bool checkDllVersion(const versionCheckSystem& system, std::u16string_view fileName, int32_t expected) {
  if (!system.fileExists(fileName)) return true;
  uint32_t found = static_cast<uint32_t>(system.productVersion(fileName).value_or(0) >> 32);
  if (static_cast<double>(expected) <= static_cast<double>(found)) return true;
  system.showError(u"Error", format(u"Mismatch <%s> version: %u", fileName, found));
  return false;
}

bool checkComponentVersions(const versionCheckSystem& system, int32_t expected) {
  for (std::u16string_view library : checkedLibraries)
    if (!checkDllVersion(system, library, expected)) return false;
  return true;
}

}  // namespace zrk::ide::shell::qel

#include "projectStorage/storage/registrySupport.h"

#include "projectStorage/storage/storageErrors.h"

namespace storage::registrySupport {

void setRegistryMulti(zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                      std::u16string_view valueName, std::u16string_view text) {
  try {
    settings.write(keyPath, valueName, std::vector<std::u16string>{std::u16string(text)});
  } catch (zrk::Exception& e) {
    e.with(u"name", valueName).with(u"value", text).with(u"RootKey", u"currentUser");
    throw;
  }
}

std::u16string _getRegistryValue(const zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                                 std::u16string_view valueName) {
  auto value = settings.read(keyPath, valueName);
  if (!value) return {};
  if (auto* text = std::get_if<std::u16string>(&*value)) return *text;
  std::u16string joined;
  if (auto* strings = std::get_if<std::vector<std::u16string>>(&*value))
    for (const auto& part : *strings) joined += part;
  return joined;
}

int32_t _getRegistryFlag(const zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                         std::u16string_view valueName) {
  uint32_t value = settings.readDword(keyPath, valueName).value_or(0);
  if (value > INT32_MAX) raiseIntegerRange(value);
  return static_cast<int32_t>(value);
}

bool debugSwitchOn(const zrk::platform::SettingsStore& settings) {
  return _getRegistryFlag(settings, debugOptionsKey, debugSwitchName) == 1;
}

}  // namespace storage::registrySupport

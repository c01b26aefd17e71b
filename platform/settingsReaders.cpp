#include "platform/settingsStore.h"

namespace zrk::platform {

SettingsStore SettingsStore::user() { return SettingsStore(userFilePath()); }

template <typename T>
static std::optional<T> readAs(const SettingsStore& s, std::u16string_view key, std::u16string_view name) {
  auto value = s.read(key, name);
  if (!value) return std::nullopt;
  if (auto* typed = std::get_if<T>(&*value)) return *typed;
  return std::nullopt;
}

std::optional<std::u16string> SettingsStore::readString(std::u16string_view key, std::u16string_view name) const {
  return readAs<std::u16string>(*this, key, name);
}

std::optional<std::vector<std::u16string>> SettingsStore::readMultiString(std::u16string_view key,
                                                                          std::u16string_view name) const {
  return readAs<std::vector<std::u16string>>(*this, key, name);
}

std::optional<uint32_t> SettingsStore::readDword(std::u16string_view key, std::u16string_view name) const {
  return readAs<uint32_t>(*this, key, name);
}

}  // namespace zrk::platform

// A per-user store of named, typed values under keys, in place of the
// Windows registry.
//
// Keys are backslash paths ("Software\Tolvern Systems\Zarnik6\settings") and,
// like value names, compare without regard to case. Values are strings,
// multi-strings or 32-bit numbers (the registry's REG_SZ, REG_MULTI_SZ and
// REG_DWORD). The store is one UTF-8 text file; every write rewrites it under
// a cross-process lock through a temporary file and a rename, so a reader
// never sees half a file. Reads take the file as it is at that moment.
//
// The per-user file is $ZRK_SETTINGS_FILE when set (tests point it at a
// scratch file), else $XDG_CONFIG_HOME/zarnik/settings, else
// $HOME/.config/zarnik/settings.
//
// On Windows the store is the registry itself, under HKEY_CURRENT_USER; a
// store of a named file (tests, $ZRK_SETTINGS_FILE) keeps its keys under
// HKEY_CURRENT_USER\Software\Tolvern Systems\Zarnik stores\<file name>,
// and the rules of locking and rewriting above are the registry's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zrk::platform {

using SettingValue = std::variant<std::u16string, std::vector<std::u16string>, uint32_t>;

namespace registryValue {
// A value as the registry holds it: its type (REG_SZ, REG_BINARY...) and
// its bytes (registryValue.h converts).
struct RawValue {
  uint32_t type;
  std::vector<uint8_t> bytes;
  bool operator==(const RawValue&) const = default;
};
}  // namespace registryValue

class SettingsStore {
 public:
  explicit SettingsStore(std::string filePath);

  // The current user's store.
  static SettingsStore user();
  static std::string userFilePath();

  const std::string& filePath() const { return filePath_; }

  // Fail (nullopt) when the key, the name or a value of that type is absent.
  std::optional<SettingValue> read(std::u16string_view key, std::u16string_view name) const;
  std::optional<std::u16string> readString(std::u16string_view key, std::u16string_view name) const;
  std::optional<std::vector<std::u16string>> readMultiString(std::u16string_view key, std::u16string_view name) const;
  std::optional<uint32_t> readDword(std::u16string_view key, std::u16string_view name) const;
  // The value's type and bytes as the registry holds them; on Linux the
  // encoding of the typed value (registryValue::encode), since the file
  // holds strings, multi-strings and numbers only. Fails as read does.
  std::optional<registryValue::RawValue> readRaw(std::u16string_view key, std::u16string_view name) const;

  // The value and sub-key names directly under key, in stored order.
  std::vector<std::u16string> valueNames(std::u16string_view key) const;
  std::vector<std::u16string> subKeys(std::u16string_view key) const;

  // Writes raise zrk::Exception "zrk::settings::writeFailed" (with
  // "Filename" and "ErrorDescription") when the file cannot be written; the
  // old file then stays as it was.
  void write(std::u16string_view key, std::u16string_view name, const SettingValue& value);
  // Succeeds when something was removed.
  bool remove(std::u16string_view key, std::u16string_view name);
  // Removes the key with its values and all its sub-keys.
  bool removeKey(std::u16string_view key);

 private:
  std::string filePath_;
};

}  // namespace zrk::platform

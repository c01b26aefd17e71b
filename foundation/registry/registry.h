// The registry class: values under keys of a root, read as universal values
// (registryConversion.h) and written as texts, multi-string texts and
// numbers. It works on the settings store (platform/settingsStore.h), which
// is the registry's current-user hive on Windows and a per-user file on
// Linux; the one root is therefore `currentUser`. No state beyond the
// store: every operation reads or writes the store as it is at that moment.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/registry/registryConversion.h"
#include "platform/settingsStore.h"

namespace zrk::registry {

enum class rootKey { currentUser };
std::u16string_view rootKeyName(rootKey root);

// What a write stores: a text as REG_SZ, a number as REG_DWORD.
using writtenValue = std::variant<std::u16string, uint32_t>;
struct namedWrite {
  std::u16string name;
  writtenValue data;
};

class registry {
 public:
  explicit registry(platform::SettingsStore& store) : store_(store) {}

  // The converted value; fails when the key or the value is absent.
  std::optional<value> tryGetValue(rootKey root, std::u16string_view keyPath, std::u16string_view name) const;
  // Fail also when the value converts to the other kind (a REG_BINARY is no
  // text, a text no number).
  std::optional<std::u16string> tryGetString(rootKey root, std::u16string_view keyPath,
                                             std::u16string_view name) const;
  std::optional<uint32_t> tryGetUnsigned(rootKey root, std::u16string_view keyPath, std::u16string_view name) const;
  // Every value of the key in the store's order (the file's: the order of
  // writing; the registry's own); empty when the key is absent.
  std::vector<namedValue> getValues(rootKey root, std::u16string_view keyPath) const;

  // Creates the key (and those above it) when missing and writes the
  // values in order. A failed write raises the store's error, continued
  // with "RootKey: " and the root's name.
  void setValues(rootKey root, std::u16string_view keyPath, const std::vector<namedWrite>& values);
  // Writes text as a multi-string of one string. A failed write raises the
  // native-call error of "RegSetValueEx" with "name" and "value", continued
  // as above.
  void setMultiString(rootKey root, std::u16string_view keyPath, std::u16string_view name,
                      std::u16string_view text);
  // Deletes the value; a value that is not there is no error. A key that
  // is not there raises the native-call error of "RegOpenKeyEx" with code 2
  // (file not found), continued as above.
  void deleteValue(rootKey root, std::u16string_view keyPath, std::u16string_view name);

 private:
  bool keyExists(std::u16string_view keyPath) const;
  platform::SettingsStore& store_;
};

}  // namespace zrk::registry

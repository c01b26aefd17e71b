// The environment's per-user settings: named values in sections under the
// key "Software\Tolvern Systems\Zarnik6\settings\<section>" of the current
// user (the empty section is the settings key itself). Strings are REG_SZ,
// multi-string texts REG_MULTI_SZ of one string, numbers REG_DWORD and
// booleans REG_DWORD 10 (false) and 11 (true).
//
// No state: every operation reads or writes the store as it is, so a value
// written is what the next read returns. Reads never report absent data
// (an absent key or value, or one of another kind, gives the default);
// writes raise the registry's errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/registry/registry.h"

namespace zrk::ide {

// The platform's integer boolean: 0 false, 1 true.
using booleanInt = int32_t;

// Font attributes as the font settings keep them (as the text of the term
// f(face name, size in points)).
struct fontAttributes {
  std::u16string faceName;
  int32_t size = 0;
  bool operator==(const fontAttributes&) const = default;
};

class registryUserInfo {
 public:
  static constexpr std::u16string_view productKey = u"Software\\Tolvern Systems\\Zarnik6";

  explicit registryUserInfo(registry::registry& reg) : reg_(reg) {}

  // "%s\settings\%s" of the product key and the section.
  static std::u16string _mk_settingsKey(std::u16string_view section);

  void setSettingsAsStr(std::u16string_view section, std::u16string_view name, std::u16string_view value);
  std::u16string _getSettingsAsStr(std::u16string_view section, std::u16string_view name,
                                   std::u16string_view defaultValue = {}) const;
  // The text up to its first NUL as a multi-string of one string; raises
  // the native-call error of "RegSetValueEx" when the write fails.
  void setSettingsAsMultiStr(std::u16string_view section, std::u16string_view name, std::u16string_view text);
  // Every value of the section; the empty list on any error.
  std::vector<registry::namedValue> _getSettingsValues(std::u16string_view section) const;
  // A value that is not there is no error; a section key that is not there
  // raises the native-call error.
  void removeSettingsValue(std::u16string_view section, std::u16string_view name);
  // A string under HKEY_CURRENT_USER\keyPath (no settings prefix).
  std::optional<std::u16string> _tryGetValueAsStr(std::u16string_view keyPath, std::u16string_view name) const;

  void setSettingsAsDword(std::u16string_view section, std::u16string_view name, uint32_t value);
  uint32_t _getSettingsAsDword(std::u16string_view section, std::u16string_view name, uint32_t defaultValue = 0) const;

  // Stores 10 + value; a negative value raises the range error.
  void setSettingsAsBoolean(std::u16string_view section, std::u16string_view name, booleanInt value);
  // The stored number less 10 (11 gives 1, 10 gives 0, any other its
  // difference); the default when it reads 0 or is absent.
  booleanInt _getSettingsAsBoolean(std::u16string_view section, std::u16string_view name,
                                   booleanInt defaultValue) const;
  // False for 10, true for any other non-zero number; for 0 or absent the
  // default, which is then written, so the value exists afterwards.
  bool _getSettingsAsBool(std::u16string_view section, std::u16string_view name, bool defaultValue);
  void setSettingsAsBool(std::u16string_view section, std::u16string_view name, bool value);

 private:
  registry::registry& reg_;
};

}  // namespace zrk::ide

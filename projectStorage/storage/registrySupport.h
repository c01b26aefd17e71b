// Registry values of the storage library, in the current user's settings
// store (platform/settingsStore.h stands for HKEY_CURRENT_USER): the string
// form of a document as a multi-string value, texts read back from string
// and multi-string values, and the DWORD debug switch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/settingsStore.h"

namespace storage::registrySupport {

// The key and value of the debug switch that turns the save log on.
inline constexpr std::u16string_view debugOptionsKey = u"Software\\Tolvern Systems\\Zarnik6\\settings\\debugOptions";
inline constexpr std::u16string_view debugSwitchName = u"EnvLogOn";

// Stores text as a multi-string value of one string under keyPath (created
// when missing). A failure raises the store's error with the extra values
// "name" (valueName), "value" (text) and "RootKey" ("currentUser").
void setRegistryMulti(zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                      std::u16string_view valueName, std::u16string_view text);

// The text of a string value, or the strings of a multi-string value joined
// without separator; "" for a missing key or value or a value of another
// type. Never raises.
std::u16string _getRegistryValue(const zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                                 std::u16string_view valueName);

// A DWORD value as a signed integer; 0 for a missing key or value or a value
// of another type. A number above 2147483647 raises the run time's range
// error (302).
int32_t _getRegistryFlag(const zrk::platform::SettingsStore& settings, std::u16string_view keyPath,
                         std::u16string_view valueName);

// The debug switch is on when it holds exactly 1.
bool debugSwitchOn(const zrk::platform::SettingsStore& settings);

}  // namespace storage::registrySupport

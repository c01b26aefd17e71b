// The registry's raw values (a type and its bytes) and the settings store's
// typed values, in both directions. Portable: the Windows store calls it on
// what the registry hands out, the fuzz target and the tests on any bytes.
//
// Reading is lenient where the registry itself is: a string value may lack
// its terminator and may have an odd byte count (the odd byte is dropped); a
// multi-string ends at its first empty element or at the end of the bytes,
// whichever comes first, with or without terminators. A 32-bit number must
// have exactly four bytes. Other types are not settings values.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/settingsStore.h"

namespace zrk::platform::registryValue {

inline constexpr uint32_t typeString = 1;          // REG_SZ
inline constexpr uint32_t typeExpandString = 2;    // REG_EXPAND_SZ, read as a string
inline constexpr uint32_t typeDword = 4;           // REG_DWORD (little-endian)
inline constexpr uint32_t typeMultiString = 7;     // REG_MULTI_SZ

// Fails (nullopt) for a type that is no settings value and for a number
// that is not four bytes.
std::optional<SettingValue> decode(uint32_t type, std::span<const uint8_t> bytes);

// The bytes the registry stores: texts in UTF-16LE with their terminators
// (a multi-string's list ends with an empty element).
RawValue encode(const SettingValue& value);

}  // namespace zrk::platform::registryValue

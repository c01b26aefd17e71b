// Registry values as the registry class hands them out: each stored type
// converted to a universal value.
//
//   REG_SZ, REG_EXPAND_SZ, REG_LINK   the text up to its first NUL, as
//                                     stored (references not expanded)
//   REG_MULTI_SZ                      its strings joined without separator,
//                                     up to the first empty string or the end
//   REG_DWORD                         an unsigned 32-bit number (4 bytes)
//   REG_DWORD_BIG_ENDIAN              the same, bytes in the other order
//   REG_QWORD                         an unsigned 64-bit number (8 bytes)
//   anything else (REG_BINARY, REG_NONE, numbers of another size...)
//                                     a block of bytes
// Texts are UTF-16LE; an odd last byte is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/settingsStore.h"

namespace zrk::registry {

using binary = std::vector<uint8_t>;
using value = std::variant<std::u16string, uint32_t, uint64_t, binary>;

struct namedValue {
  std::u16string name;
  value data;
  bool operator==(const namedValue&) const = default;
};

namespace valueType {
inline constexpr uint32_t none = 0, string = 1, expandString = 2, binaryData = 3, dword = 4, dwordBigEndian = 5,
                          link = 6, multiString = 7, qword = 11;
}

value convert(const platform::registryValue::RawValue& raw);

// A value read as a text or as a number; absent for the other kinds.
std::optional<std::u16string> asString(const value& v);
std::optional<uint32_t> asUnsigned(const value& v);

}  // namespace zrk::registry

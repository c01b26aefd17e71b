// The text of a settings file, the Linux form of the settings store
// (settingsStore.h): keys with their typed values, in stored order.
//
// Format, one line each, UTF-8:
//   [key]                      a key; keys with no values still get a line
//   name=sz:text               REG_SZ
//   name=multi:a\0b            REG_MULTI_SZ, elements joined by "\0"
//   name=dword:123             REG_DWORD, decimal
// In names and texts "\\", "\n", "\r", "\0", "\=" and "\]" are escaped.
// The empty value name (the key's default value) is written as "@", a value
// named "@" as "\@".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/settingsStore.h"

namespace zrk::platform::settingsFile {

struct Value {
  std::u16string name;
  SettingValue value;
  bool operator==(const Value&) const = default;
};
struct Key {
  std::u16string name;
  std::vector<Value> values;
  bool operator==(const Key&) const = default;
};
using Document = std::vector<Key>;

// Reads any bytes: lines it cannot read (no key yet, no "=", an unknown
// type) are skipped, bad UTF-8 becomes U+FFFD. What it reads, written by
// serialize, reads back the same.
Document parse(std::string_view text);
std::string serialize(const Document& doc);

}  // namespace zrk::platform::settingsFile

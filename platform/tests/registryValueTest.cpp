#include "platform/registryValue.h"

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

using registryValue::decode;
using registryValue::encode;

std::vector<uint8_t> units(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  return bytes;
}

TEST(RegistryValue, WrittenFormsAreTheRegistrys) {
  EXPECT_EQ(encode(std::u16string(u"ab")), (registryValue::RawValue{1, units(std::u16string(u"ab\0", 3))}));
  EXPECT_EQ(encode(std::vector<std::u16string>{u"a", u"b"}),
            (registryValue::RawValue{7, units(std::u16string(u"a\0b\0\0", 5))}));
  EXPECT_EQ(encode(uint32_t{0x01020304}), (registryValue::RawValue{4, {4, 3, 2, 1}}));
}

struct DecodeCase {
  const char* what;
  uint32_t type;
  std::vector<uint8_t> bytes;
  std::optional<SettingValue> expected;
};

TEST(RegistryValue, ReadingIsLenientWhereTheRegistryIs) {
  using List = std::vector<std::u16string>;
  std::vector<uint8_t> odd = units(u"ab");
  odd.push_back(0x41);
  const DecodeCase cases[] = {
      {"a terminated string", 1, units(std::u16string(u"ab\0", 3)), SettingValue(std::u16string(u"ab"))},
      {"a string without terminator", 1, units(u"ab"), SettingValue(std::u16string(u"ab"))},
      {"an odd byte count", 1, odd, SettingValue(std::u16string(u"ab"))},
      {"an expandable string", 2, units(u"%x%"), SettingValue(std::u16string(u"%x%"))},
      {"a multi-string", 7, units(std::u16string(u"a\0b\0\0", 5)), SettingValue(List{u"a", u"b"})},
      {"a multi-string without terminators", 7, units(std::u16string(u"a\0bc", 4)), SettingValue(List{u"a", u"bc"})},
      {"a multi-string ends at an empty element", 7, units(std::u16string(u"a\0\0b\0", 5)), SettingValue(List{u"a"})},
      {"an empty multi-string", 7, {}, SettingValue(List{})},
      {"a multi-string of an odd byte count", 7, std::vector<uint8_t>{'a', 0, 'b'}, SettingValue(List{u"a"})},
      {"a number", 4, {42, 0, 0, 0}, SettingValue(uint32_t{42})},
      {"a short number", 4, {42, 0, 0}, std::nullopt},
      {"a long number", 4, {42, 0, 0, 0, 0}, std::nullopt},
      {"binary data", 3, {1, 2}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decode(c.type, c.bytes), c.expected);
  }
}

}  // namespace
}  // namespace zrk::platform

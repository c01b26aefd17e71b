#include "platform/automationString.h"

#include <cstring>
#include <string_view>

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

uint32_t byteCountBefore(const char16_t* string) {
  uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<const char*>(string) - sizeof bytes, sizeof bytes);
  return bytes;
}

TEST(AutomationString, LayoutIsCountUnitsAndTerminator) {
  const char16_t units[] = {u'a', 0, 0xFFFF, u'b'};
  struct Case {
    const char16_t* text;
    uint32_t length;
    std::u16string_view expected;
  };
  const Case cases[] = {
      {units, 4, std::u16string_view(units, 4)},  // U+0000 inside is kept
      {units, 1, u"a"},
      {u"", 0, u""},
      {nullptr, 3, std::u16string_view(u"\0\0\0", 3)},  // no text: zero units
  };
  for (const auto& c : cases) {
    char16_t* s = allocAutomationString(c.text, c.length);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(byteCountBefore(s), c.length * 2);
    EXPECT_EQ(automationStringLength(s), c.length);
    EXPECT_EQ(std::u16string_view(s, c.length), c.expected);
    EXPECT_EQ(s[c.length], u'\0');
    freeAutomationString(s);
  }
}

TEST(AutomationString, FromTerminatedText) {
  char16_t* s = allocAutomationString(u"abc");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(automationStringLength(s), 3u);
  EXPECT_EQ(std::u16string_view(s), u"abc");
  freeAutomationString(s);
  EXPECT_EQ(allocAutomationString(nullptr), nullptr);
}

TEST(AutomationString, NullIsEmptyAndTooLongIsRefused) {
  EXPECT_EQ(automationStringLength(nullptr), 0u);
  freeAutomationString(nullptr);
  // A byte count that would not fit its 32-bit word.
  EXPECT_EQ(allocAutomationString(nullptr, 0x80000000u), nullptr);
}

}  // namespace
}  // namespace zrk::platform

#include "runtime/kernel/stringRoutines.h"

#include <gtest/gtest.h>

namespace ZRK::Kernel {
namespace {

TEST(StringRoutines, MemoryRoutines) {
  char buffer[8] = "abcdefg";
  OSMoveMemory(buffer + 1, buffer, 4);
  EXPECT_STREQ(buffer, "aabcdfg");
  OSFillMemory(buffer, 3, 'x');
  EXPECT_STREQ(buffer, "xxxcdfg");
  OSCopyMemory(buffer, "12", 2);
  EXPECT_STREQ(buffer, "12xcdfg");
  OSZeroMemory(buffer + 3, 5);
  EXPECT_STREQ(buffer, "12x");
}

TEST(StringRoutines, TextRoutines) {
  char16_t buffer[16] = {};
  OSlstrcpy(buffer, u"ab");
  OSlstrcat(buffer, u"cd");
  EXPECT_EQ(std::u16string_view(buffer), u"abcd");
  EXPECT_EQ(OSlstrlen(buffer), 4u);
  EXPECT_EQ(OSlstrlenA("xyz"), 3u);
  OSlstrcpyn(buffer, u"123456", 4);
  EXPECT_EQ(std::u16string_view(buffer), u"123");
  EXPECT_LT(OSCompareStrings(u"ab", u"ac"), 0);
  EXPECT_EQ(OSCompareStrings(u"ab", u"ab"), 0);
  EXPECT_GT(OSCompareStringsA("b", "a"), 0);
}

TEST(StringRoutines, CodePageConversions) {
  char narrow[8];
  EXPECT_EQ(OSConvertUnicodeToANSI(u"h\u00E9", narrow, sizeof narrow, utf8CodePage), 4u);
  EXPECT_STREQ(narrow, "h\xC3\xA9");
  EXPECT_EQ(OSConvertUnicodeToANSI(u"h\u00E9", narrow, 3, utf8CodePage), 0u);
  EXPECT_EQ(OSConvertUnicodeToANSI(u"x", narrow, sizeof narrow, 1252), 0u);
  char16_t wide[8];
  EXPECT_EQ(OSConvertAnsiToUnicode("h\xC3\xA9", wide, 8, systemCodePage), 3u);
  EXPECT_EQ(std::u16string_view(wide), u"h\u00E9");
  EXPECT_EQ(OSConvertAnsiToUnicode("\xFF", wide, 8, utf8CodePage), 0u);
  EXPECT_EQ(OSCharConvertUnicodeToANSI(u'A', narrow, utf8CodePage), 1u);
  EXPECT_EQ(narrow[0], 'A');
  EXPECT_EQ(OSCharConvertUnicodeToANSI(u'\u00E9', narrow, utf8CodePage), 0u);
}

}  // namespace
}  // namespace ZRK::Kernel

#include "foundation/format.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zrk {
namespace {

TEST(Format, WideTemplateSwapsTextWidths) {
  std::string narrow = "narrow";
  EXPECT_EQ(format(u"%s|%S|%5s|%-5S|%.2s", u"wide", narrow, u"ab", "cd", u"xyz"), u"wide|narrow|   ab|cd   |xy");
  EXPECT_EQ(format("%s|%S", "narrow", u"wid\u00e9"), "narrow|wid\xC3\xA9");
}

TEST(Format, IntegersBySize) {
  struct Case {
    std::u16string_view fmt;
    int64_t value;
    std::u16string_view expected;
  } cases[] = {
      {u"%d", -5, u"-5"},
      {u"%u", -1, u"4294967295"},
      {u"%I64u", -1, u"18446744073709551615"},
      {u"%I64X", 0x123456789ABCDEFLL, u"123456789ABCDEF"},
      {u"%I64d", -9000000000LL, u"-9000000000"},
      {u"%08X", 0xBEEF, u"0000BEEF"},
      {u"%x", 0x1FFFFFFFFLL, u"ffffffff"},
      {u"%hd", 70000, u"4464"},
      {u"%+d", 3, u"+3"},
      {u"%#x", 255, u"0xff"},
      {u"%5d|", 42, u"   42|"},
      {u"%-5d|", 42, u"42   |"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatWide(c.fmt, {c.value}), c.expected) << std::string(c.fmt.begin(), c.fmt.end());
}

TEST(Format, ExponentHasAtLeastThreeDigits) {
  EXPECT_EQ(format(u"%e", 1500.0), u"1.500000e+003");
  EXPECT_EQ(format(u"%E", 1e-7), u"1.000000E-007");
  EXPECT_EQ(format(u"%e", 1e300), u"1.000000e+300");
  EXPECT_EQ(format(u"%g", 1e20), u"1e+020");
  EXPECT_EQ(format(u"%g", 0.5), u"0.5");
  EXPECT_EQ(format(u"%.3f", 2.0 / 3), u"0.667");
  EXPECT_EQ(format(u"%14e|", 1.0), u" 1.000000e+000|");
}

TEST(Format, StarWidthCharactersAndPercent) {
  EXPECT_EQ(format(u"%*d|%.*s|%%|%c%C", 4, 7, 2, u"abc", u'\u20ac', 'A'), u"   7|ab|%|\u20acA");
  EXPECT_EQ(format("%c%C", 'z', u'\u00e9'), "z\xC3\xA9");
}

TEST(Format, MissingArgumentsPrintNothing) {
  EXPECT_EQ(format(u"a%sb%dc"), u"abc");
  EXPECT_EQ(format(u"100%"), u"100");
}

TEST(Format, PointerIsFullWidthHex) {
  std::u16string p = format(u"%p", reinterpret_cast<const void*>(0x1234));
  EXPECT_EQ(p.size(), sizeof(void*) * 2);
  EXPECT_EQ(p.substr(p.size() - 4), u"1234");
}

}  // namespace
}  // namespace zrk

#include "platform/charClass.h"

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

TEST(CharClass, FrozenClasses) {
  struct Case {
    char16_t c;
    uint16_t bits;
  } cases[] = {
      {u'A', charClass::upper | charClass::alpha | charClass::xdigit | charClass::defined},
      {u'z', charClass::lower | charClass::alpha | charClass::defined},
      {u'7', charClass::digit | charClass::xdigit | charClass::defined},
      {u' ', charClass::space | charClass::blank | charClass::defined},
      {u'\t', charClass::space | charClass::blank | charClass::cntrl | charClass::defined},
      {u'\n', charClass::space | charClass::cntrl | charClass::defined},
      {u'_', charClass::punct | charClass::defined},
      {u'\u00e9', charClass::lower | charClass::alpha | charClass::defined},
      {u'\u0416', charClass::upper | charClass::alpha | charClass::defined},
      {u'\u0663', charClass::digit | charClass::defined},
      {char16_t(0xD800), 0},
      {char16_t(0x0378), 0},  // unassigned
  };
  for (const auto& c : cases) EXPECT_EQ(charType(c.c), c.bits) << std::hex << unsigned(c.c);
}

TEST(CharClass, CaseMapping) {
  EXPECT_EQ(toLower(u"ABC\u00C0\u0416\u03A3x"), u"abc\u00e0\u0436\u03c3x");
  EXPECT_EQ(toUpper(u"abc\u00ff\u0436"), u"ABC\u0178\u0416");
  EXPECT_EQ(toLower(char16_t(0x0130)), char16_t(0x0069));  // one-to-one part of a special mapping
  EXPECT_EQ(toUpper(u'\u00df'), u'\u00df');                 // no one-unit upper case
  EXPECT_LT(compareNoCase(u"abc", u"ABD"), 0);
  EXPECT_EQ(compareNoCase(u"Straße", u"STRAßE"), 0);
  EXPECT_GT(compareNoCase(u"abcd", u"ABC"), 0);
}

}  // namespace
}  // namespace zrk::platform

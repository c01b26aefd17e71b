#include "platform/nameCollation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zrk::platform {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(NameCollation, WideOrder) {
  // Each name sorts strictly before the next one.
  std::vector<std::u16string> ordered = {
      u"",    u"-",    u"a-b", u"a1",  u"a9",  u"ab",     u"aB", u"Ab", u"AB",
      u"abc", u"b",    u"B",   u"z",   u"\u00e9", u"\u00c9", u"\u0436", u"\u0416",
  };
  for (size_t i = 0; i < ordered.size(); ++i) {
    EXPECT_EQ(collateNames(ordered[i], ordered[i]), 0);
    for (size_t j = i + 1; j < ordered.size(); ++j) {
      EXPECT_LT(collateNames(ordered[i], ordered[j]), 0) << i << " " << j;
      EXPECT_GT(collateNames(ordered[j], ordered[i]), 0) << i << " " << j;
    }
  }
}

TEST(NameCollation, NarrowAgreesWithWideOnAsciiAndPutsHighBytesAfterLetters) {
  std::vector<std::string> names = {"b", "B", "a-b", "a1", "AB", "ab", "aB", "_", "9", "z\x80", "\xc3\xa9", "Z"};
  for (const auto& a : names) {
    for (const auto& b : names) {
      std::u16string wa(a.begin(), a.end()), wb(b.begin(), b.end());
      bool ascii = std::all_of(a.begin(), a.end(), [](char c) { return c >= 0; }) &&
                   std::all_of(b.begin(), b.end(), [](char c) { return c >= 0; });
      if (ascii) {
        EXPECT_EQ(sign(collateNames8(a, b)), sign(collateNames(wa, wb))) << a << " " << b;
      }
    }
  }
  EXPECT_LT(collateNames8("z", "\xc3\xa9"), 0);
  EXPECT_LT(collateNames8("Z", "\x80"), 0);
  EXPECT_LT(collateNames8("\x80", "\x81"), 0);
  EXPECT_EQ(collateNames8("\xc3\xa9", "\xc3\xa9"), 0);
}

}  // namespace
}  // namespace zrk::platform

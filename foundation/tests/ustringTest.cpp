#include "foundation/ustring.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"

namespace zrk {
namespace {

TEST(Utf, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00e9\u20ac\U0001F600z";
  const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";
  EXPECT_EQ(toUtf8(text), utf8);
  EXPECT_EQ(fromUtf8(utf8), text);
}

TEST(Utf, UnpairedSurrogateIsReportedWithItsPosition) {
  const std::u16string lone = {u'a', u'b', char16_t(0xD800), u'c'};
  EXPECT_FALSE(tryToUtf8(lone));
  try {
    toUtf8(lone);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"zrk::encoding::malformedSequence");
    EXPECT_EQ(e.extra(u"Position"), u"2");
  }
  const std::u16string reversed = {char16_t(0xDC00), char16_t(0xD800)};
  EXPECT_FALSE(tryToUtf8(reversed));
  EXPECT_EQ(toUtf8Lossy(lone), "ab\xEF\xBF\xBD" "c");
}

TEST(Utf, MalformedUtf8IsRejected) {
  const char* bad[] = {
      "\x80",              // lone continuation
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\x80",      // overlong NUL
      "\xED\xA0\x80",      // encoded surrogate
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xE2\x82",          // cut short
      "\xFF",
  };
  for (const char* b : bad) {
    EXPECT_FALSE(tryFromUtf8(b)) << b;
    EXPECT_THROW(fromUtf8(b), Exception);
  }
  EXPECT_EQ(fromUtf8Lossy("x\xE2\x82"), u"x\uFFFD");
}

// Runs of ASCII take a quicker path; a multi-byte character, a bad byte or
// a lone surrogate may sit at any offset in or after such a run.
TEST(Utf, NonAsciiAtEveryOffsetOfAnAsciiRun) {
  for (size_t prefix = 0; prefix <= 17; ++prefix) {
    const std::u16string ascii(prefix, u'k');
    for (std::u16string tail : {u"\u00e9", u"\u20ac!", u"\U0001F600abcdefghij", u""}) {
      const std::u16string text = ascii + tail + ascii;
      EXPECT_EQ(fromUtf8(toUtf8(text)), text) << prefix;
    }
    const std::u16string lone = ascii + char16_t(0xDC00) + u"(" + ascii;
    EXPECT_EQ(toUtf8Lossy(lone), toUtf8(ascii) + "\xEF\xBF\xBD(" + toUtf8(ascii)) << prefix;
    EXPECT_FALSE(tryToUtf8(lone)) << prefix;
    try {
      toUtf8(lone);
      ADD_FAILURE() << "no exception at " << prefix;
    } catch (const Exception& e) {
      EXPECT_EQ(e.extra(u"Position"), fromUtf8(std::to_string(prefix)));
    }
    const std::string bad = std::string(prefix, 'k') + "\xC3(" + std::string(9, 'z');
    EXPECT_EQ(fromUtf8Lossy(bad), ascii + u"\uFFFD(" + std::u16string(9, u'z')) << prefix;
    EXPECT_FALSE(tryFromUtf8(bad)) << prefix;
    try {
      fromUtf8(bad);
      ADD_FAILURE() << "no exception at " << prefix;
    } catch (const Exception& e) {
      EXPECT_EQ(e.extra(u"Position"), fromUtf8(std::to_string(prefix)));
    }
  }
}

// Long texts with an ASCII run, a two-, three- and four-byte character and
// a bad byte at every offset of the eight-byte ASCII steps decode as their
// parts do.
TEST(Utf, LongTextsDecodeAcrossBlocks) {
  struct Piece { std::string utf8; std::u16string units; };
  const Piece pieces[] = {{"abcdefghijk", u"abcdefghijk"},
                          {"\xC3\xA9", u"\u00e9"},
                          {"\xE2\x82\xAC", u"\u20ac"},
                          {"\xF0\x9F\x98\x80", u"\U0001F600"},
                          {"\xFF", u"\uFFFD"}};
  for (size_t shift = 0; shift < 16; ++shift) {
    std::string utf8(shift, 'x');
    std::u16string units(shift, u'x');
    for (size_t k = 0; units.size() < 9000; k = (k + 1) % 5) {
      utf8 += pieces[k].utf8;
      units += pieces[k].units;
    }
    EXPECT_EQ(fromUtf8Lossy(utf8), units) << shift;
  }
}

}  // namespace
}  // namespace zrk

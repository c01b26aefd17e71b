#include <gtest/gtest.h>

#include "foundation/ustring.h"
#include "runtime/support/stringFunctions.h"
#include "runtime/kernel/tests/errorExpectation.h"

namespace ZRK::RunTime {
namespace {

using ZRK::Kernel::testing::raisedCode;

std::string narrow(std::u16string_view s) { return zrk::toUtf8Lossy(s); }

TEST(StringFunctions, Create) {
  EXPECT_EQ(create(3), u"   ");
  EXPECT_EQ(create(5, u"ab"), u"ababa");
  EXPECT_EQ(create(1, u"xyz"), u"x");
  EXPECT_EQ(create(0, u""), u"");
  EXPECT_EQ(raisedCode([] { create(3, u""); }), 305u);
  EXPECT_EQ(create8(2), "  ");
}

TEST(StringFunctions, Searches) {
  EXPECT_EQ(search(u"abc", u""), 0u);
  EXPECT_FALSE(search(u"", u""));
  EXPECT_EQ(search(u"abcbc", u"bc"), 1u);
  EXPECT_FALSE(search(u"abc", u"abcd"));
  EXPECT_EQ(searchch(u"abc", u'c'), 2u);
  EXPECT_FALSE(searchch(u"abc", u'd'));
  EXPECT_EQ(searchBack(u"abc", u""), 3u);
  EXPECT_EQ(searchBack(u"abcbc", u"bc"), 3u);
  EXPECT_FALSE(searchBack(u"ab", u"abc"));
  EXPECT_EQ(searchBackCh(u"abca", u'a'), 4u);
  EXPECT_EQ(searchBackCh(u"abc", u'x'), 0u);
  EXPECT_EQ(searchForChar(u"abcabc", u'c', 3), 2u);
  EXPECT_FALSE(searchForChar(u"abcabc", u'c', 2));
  EXPECT_FALSE(searchForChar(u"ab", u'c', 100));
  EXPECT_EQ(searchForChar8("xyz", 'z', 3), 2u);
  EXPECT_FALSE(searchForChar8("xyz", 'z', 2));
}

TEST(StringFunctions, Replace) {
  struct Case {
    std::u16string_view s, find, replacement;
    int mode;
    bool firstOnly;
    std::u16string_view text;
    size_t count;
  };
  const Case cases[] = {
      {u"Hello hello", u"HELLO", u"bye", 2, false, u"bye bye", 2},
      {u"Hello hello", u"hello", u"world", -1, false, u"World world", 2},
      {u"aaa", u"a", u"b", 1, true, u"baa", 1},
      {u"aaa", u"aa", u"x", 1, false, u"xa", 1},
      {u"abc", u"b", u"", 1, false, u"ac", 1},
      {u"b", u"b", u"", 1, false, u"", 1},
      {u"abc", u"x", u"y", 1, false, u"abc", 0},
      {u"", u"x", u"y", 1, false, u"", 0},
      {u"ab", u"abc", u"y", 1, false, u"ab", 0},
      {u"Hello", u"hello", u"x", 1, false, u"Hello", 0},
      // The adjusted case carries over to positions whose match has none.
      {u"AB-1 ab-1", u"ab-1", u"wxyz", -1, false, u"WXyz wxyz", 2},
      {u"a-B", u"A-b", u"xyz", -1, false, u"xyZ", 1},
  };
  for (const auto& c : cases) {
    auto r = replace(c.s, c.find, c.replacement, c.mode, c.firstOnly);
    EXPECT_EQ(r.text, c.text) << narrow(c.s) << " / " << narrow(c.find);
    EXPECT_EQ(r.count, c.count) << narrow(c.s) << " / " << narrow(c.find);
  }
}

TEST(StringFunctions, Trimming) {
  std::u16string_view s = u"  a b  ";
  EXPECT_EQ(trimFront(s), u"a b  ");
  EXPECT_EQ(trimFront(s).data(), s.data() + 2);  // no copy
  EXPECT_EQ(trimLast(s), u"  a b");
  EXPECT_EQ(trimLast(u"\t\r\n"), u"");
  EXPECT_EQ(trimInner(u"  a \t b  "), u"  a b  ");
  EXPECT_EQ(trimInner(u"   "), u"   ");
  EXPECT_EQ(trimInner(u"a\tb"), u"a b");
  EXPECT_EQ(trimInner(u"a \n b"), u"a \n b");
  EXPECT_EQ(trimInner(u"\n a  b \n"), u"\n a b \n");
  EXPECT_EQ(trimInner(u""), u"");
}

TEST(StringFunctions, ClassesAndCompare) {
  EXPECT_TRUE(isAlpha(u""));
  EXPECT_TRUE(isAlpha(u"abcÄé"));
  EXPECT_FALSE(isAlpha(u"ab1"));
  EXPECT_EQ(compareN(u"abcx", u"abcy", 3), 0);
  EXPECT_LT(compareN(u"abcx", u"abcy", 4), 0);
  EXPECT_GT(compareN(u"b", u"abc", 2), 0);
  EXPECT_LT(compareN(u"ab", u"abc", 5), 0);
  EXPECT_GT(compareN(u"\uFFFF", u"a", 1), 0);
  EXPECT_TRUE(tryCheckPosition(3, u"abc"));
  EXPECT_FALSE(tryCheckPosition(4, u"abc"));
}

TEST(StringFunctions, FrontToken) {
  struct Case {
    std::u16string_view s, token, rest;
  };
  const Case cases[] = {
      {u"  abc_1+x", u"abc_1", u"+x"},
      {u"1.5e+3)", u"1.5e+3", u")"},
      {u"1e5x", u"1e5", u"x"},
      {u"0x1F", u"0x1F", u""},
      {u"0x1FFFFFFFFFFFFFFFF", u"0", u"x1FFFFFFFFFFFFFFFF"},
      {u"0x00001FFFFFFFFFFFFFFF", u"0x00001FFFFFFFFFFFFFFF", u""},
      {u"0o1777777777777777777777", u"0o1777777777777777777777", u""},
      {u"0o2777777777777777777777", u"0", u"o2777777777777777777777"},
      {u"0o18", u"0o1", u"8"},
      {u"0x", u"0", u"x"},
      {u"1.2.3", u"1.2", u".3"},
      {u"1.e5", u"1", u".e5"},
      {u"1e5.5", u"1e5", u".5"},
      {u"12e", u"12", u"e"},
      {u"_a b", u"_a", u" b"},
      {u"++", u"+", u"+"},
      {u"\t\u00e9t\u00e9 x", u"\u00e9t\u00e9", u" x"},
  };
  for (const auto& c : cases) {
    auto t = frontToken(c.s);
    ASSERT_TRUE(t) << narrow(c.s);
    EXPECT_EQ(t->token, c.token) << narrow(c.s);
    EXPECT_EQ(t->rest, c.rest) << narrow(c.s);
  }
  std::u16string_view whole = u"0x1F";
  EXPECT_EQ(frontToken(whole)->token.data(), whole.data());
  EXPECT_FALSE(frontToken(u"   "));
  EXPECT_FALSE(frontToken(u""));
}

TEST(StringFunctions, BstrEscapes) {
  std::u16string bstr = {u'a', 0, 0xFFFF, u'b'};
  std::u16string escaped = toString(bstr);
  EXPECT_EQ(escaped, (std::u16string{u'a', 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFE, u'b'}));
  EXPECT_EQ(getZarnikStringLength(bstr), escaped.size());
  EXPECT_EQ(toBstr(escaped), bstr);
  EXPECT_EQ(toBstr(std::u16string{0xFFFF}), std::u16string{0xFFFF});
  EXPECT_EQ(toBstr(std::u16string{0xFFFF, u'x'}), (std::u16string{0xFFFF, u'x'}));
  EXPECT_EQ(toBstr(toString(std::u16string{0, 0xFFFF})), (std::u16string{0, 0xFFFF}));
}

}  // namespace
}  // namespace ZRK::RunTime

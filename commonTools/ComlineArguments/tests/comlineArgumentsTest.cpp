#include "commonTools/ComlineArguments/comlineArguments.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/ustring.h"

namespace zrk::comlineArguments {
namespace {

using values = std::vector<std::u16string>;

arg key(std::u16string name, values v = {}) { return arg::key(std::move(name), std::move(v)); }
arg pos(std::u16string text) { return arg::positional(std::move(text)); }

struct ParseCase {
  const char16_t* line;  // as written; ' stands for a quotation mark
  std::vector<arg> parsed;
};

std::u16string withQuotes(std::u16string text) {
  for (char16_t& c : text)
    if (c == u'\'') c = u'"';
  return text;
}

void PrintTo(const ParseCase& c, std::ostream* os) { *os << toUtf8Lossy(c.line); }

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesTheListInOrder) {
  std::vector<arg> expected = GetParam().parsed;
  for (arg& a : expected) {
    a.text = withQuotes(a.text);
    for (auto& v : a.values) v = withQuotes(v);
  }
  EXPECT_EQ(_parse(withQuotes(GetParam().line)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseTable,
    ::testing::Values(ParseCase{u"/locale:1031", {key(u"locale", {u"1031"})}},
                      ParseCase{u"/a:b,c", {key(u"a", {u"b", u"c"})}},
                      ParseCase{u"/a:", {key(u"a", {u""})}},
                      ParseCase{u"/a:,", {key(u"a", {u"", u""})}},
                      ParseCase{u"/a", {key(u"a")}},
                      ParseCase{u"/:x", {key(u"", {u"x"})}},
                      ParseCase{u"/", {key(u"")}},
                      ParseCase{u"-", {key(u"")}},
                      ParseCase{u"-5", {key(u"5")}},
                      ParseCase{u"--x", {key(u"-x")}},
                      ParseCase{u"/a:x /A:y", {key(u"a", {u"x"}), key(u"A", {u"y"})}},
                      ParseCase{u"/out:C:\\dir\\file.txt", {key(u"out", {u"C:\\dir\\file.txt"})}},
                      ParseCase{u"'C:\\My Projects\\demo.zrkprj'", {pos(u"C:\\My Projects\\demo.zrkprj")}},
                      ParseCase{u"'/script:C:\\My Files\\job.txt'", {key(u"script", {u"C:\\My Files\\job.txt"})}},
                      ParseCase{u"'/name some value'", {key(u"name", {u"some value"})}},
                      ParseCase{u"'/a b:c'", {key(u"a", {u"b:c"})}},
                      ParseCase{u"/script:'C:\\My Files\\job.txt'", {key(u"script", {u"'C:\\My"}), pos(u"Files\\job.txt'")}},
                      ParseCase{u"'ab'cd", {pos(u"ab"), pos(u"cd")}},
                      ParseCase{u"a'b c'", {pos(u"a'b"), pos(u"c'")}},
                      ParseCase{u"'abc", {pos(u"abc")}},
                      ParseCase{u"'C:\\dir\\'", {pos(u"C:\\dir\\")}},
                      ParseCase{u"''", {}},
                      ParseCase{u"", {}},
                      ParseCase{u"  \t ", {}},
                      ParseCase{u"a\tb", {pos(u"a\tb")}},
                      ParseCase{u"project.zrkprj /nodde -script:x.tix", {pos(u"project.zrkprj"), key(u"nodde"), key(u"script", {u"x.tix"})}}));

TEST(ComlineArguments, NoddeIsFoundWhateverItsPrefixAndCase) {
  for (const char16_t* line : {u"/nodde", u"-nodde", u"/NoDDE", u"-NODDE"}) {
    auto arguments = _parse(line);
    EXPECT_EQ(_findOption(u"nodde", arguments), values{}) << toUtf8Lossy(line);
    EXPECT_EQ(_findOption(u"NODDE", arguments), values{}) << toUtf8Lossy(line);
  }
}

TEST(ComlineArguments, FindOptionAnswersTheFirstOccurrenceAndFailsWithoutOne) {
  auto arguments = _parse(u"nodde /a:x /A:y");
  EXPECT_EQ(_findOption(u"a", arguments), values{u"x"});
  EXPECT_FALSE(_findOption(u"nodde", arguments));  // positional, not an option
  EXPECT_FALSE(_findOption(u"script", arguments));
}

TEST(ComlineArguments, SplitKeepsEmptyQuotationsAndTabs) {
  EXPECT_EQ(_splitToArguments(u"\"\""), values{u""});
  EXPECT_EQ(_splitToArguments(u"   "), values{});
  EXPECT_EQ(_splitToArguments(u"a\t  "), values{u"a\t"});
  EXPECT_EQ(_splitToArguments(u"x \"\" y"), (values{u"x", u"", u"y"}));
}

TEST(ComlineArguments, TakingOneArgument) {
  EXPECT_EQ(getArgument(u"  x  y"), (taken{u"x", u"y"}));
  EXPECT_EQ(getArgumentStripped(u" x"), (taken{u"", u"x"}));
  EXPECT_EQ(getArgumentNoQuote(u"a  b"), (taken{u"a", u" b"}));
  EXPECT_EQ(getArgumentForQuote(u"a b\"c"), (taken{u"a b", u"c"}));
  EXPECT_FALSE(tryGetArgument(u"\"\" x"));
  EXPECT_EQ(getArgument(u"\"\" x"), (taken{u"", u"x"}));
  EXPECT_FALSE(tryGetArgument(u"   "));
  EXPECT_EQ(tryGetArgument(u"\"C:\\Program Files\\zrkCompiler.exe\" -x"),
            (taken{u"C:\\Program Files\\zrkCompiler.exe", u"-x"}));
}

TEST(ComlineArguments, PositionsAndComparison) {
  EXPECT_EQ(_getPosition(u"abc", u'c'), 2u);
  EXPECT_EQ(_getPosition(u"abc", u'z'), 3u);
  EXPECT_TRUE(cmp(u"nodde", key(u"NoDde")));
  EXPECT_FALSE(cmp(u"nodde", pos(u"nodde")));
}

TEST(ComlineArguments, AnEmptyArgumentTextRaisesInvalidOptions) {
  try {
    _string2arg(u"");
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.kind(), u"exception::internal");
    EXPECT_EQ(e.extra(extraName::arguments), u"Invalid options");
  }
}

}  // namespace
}  // namespace zrk::comlineArguments

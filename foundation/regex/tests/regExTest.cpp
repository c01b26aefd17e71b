// The case table below is what Debian's Boost.Regex answers on Linux; the
// win64 build, with Boost.Regex compiled from the same sources, must give
// the same answers.
#include "foundation/regex/regEx.h"
#include "foundation/ustring.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk;

namespace {

struct replaceCase {
  std::u16string text, pattern, format;
  unsigned options;
  std::u16string expected;
};

TEST(RegExReplace, CaseTable) {
  const replaceCase cases[] = {
      {u"abc", u"^(.)", u"\\u\\1", 0, u"Abc"},
      {u"My_Project_2", u"^(.)", u"\\l\\1", 0, u"my_Project_2"},
      {u"My Project 2", u"[^[:alnum:]]+", u"_", 0, u"My_Project_2"},
      {u"3d view", u"^[^[:alpha:]]+", u"", 0, u"d view"},
      {u"2014", u"^[^[:alpha:]]+", u"", 0, u""},
      {u"abc", u"x*", u"-", 0, u"-a-b-c-"},
      {u"one two", u"(\\w+) (\\w+)", u"$2 $1 [$&]", 0, u"two one [one two]"},
      {u"one two", u"(\\w+)", u"\\U\\1\\E!", 0, u"ONE! TWO!"},
      {u"ONE", u"(\\w+)", u"\\L$1", 0, u"one"},
      {u"ABab", u"a", u"x", regex::ignoreCase, u"xBxb"},
      {u"ABab", u"a", u"x", 0, u"ABxb"},
      // Letters beyond ASCII fold and change case by the system's tables.
      {u"\u00c4rger \u00e4rger", u"\u00e4rger", u"x", regex::ignoreCase, u"x x"},
      {u"\u00e9t\u00e9", u"^(.)", u"\\u\\1", 0, u"\u00c9t\u00e9"},
      {u"caf\u00e9 bar", u"\\w+", u"<$&>", 0, u"<caf\u00e9> <bar>"},
      // A block comment at the start and the blanks after it.
      {u"/* old */\n  code", u"^/\\*.*\\*/\\s*", u"/* new */\n", 0, u"/* new */\ncode"},
      // A namespace directive renamed with its backslashes doubled.
      {u"namespace a\\b x", u"\\bnamespace\\s+a\\\\b\\b", u"namespace c\\\\d", 0, u"namespace c\\d x"},
      // The missing name of a compiler message, without its arity.
      {u"undeclared 'Foo/2' in 'x.pack'", u"[^']*'([^'/]+)/?[0-9]*'[^']*'(.*)'", u"\\1", 0, u"Foo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8Lossy(c.pattern) + " on " + toUtf8Lossy(c.text));
    EXPECT_EQ(regEx::_replace(c.text, c.pattern, c.format, c.options), c.expected);
  }
}

TEST(RegExMatch, GroupsWholeMatchFirstUnmatchedEmpty) {
  const std::u16string macro = u"\\$\\$\\(([[:w:].]+)(~(\\l)(\\l)?(\\l)?(\\l)?)?\\)";
  auto groups = regEx::match(macro, u"x $$(Project.Name~c) y", true);
  ASSERT_TRUE(groups);
  std::vector<std::u16string> expected = {u"$$(Project.Name~c)", u"Project.Name", u"~c", u"c", u"", u"", u""};
  EXPECT_EQ(*groups, expected);

  EXPECT_FALSE(regEx::match(macro, u"$(project.name) $$(project name) $$(a~)", true));
  EXPECT_FALSE(regEx::match(macro, u"$$(a~abcde)", true));
  EXPECT_FALSE(regEx::match(u"abc", u"ABC", false));
  EXPECT_TRUE(regEx::match(u"abc", u"xABC", true));
}

TEST(RegExSearch, FirstMatchPositionAndLengthInUnits) {
  auto hit = regEx::search(u"b+", u"abbcb", false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, 1u);
  EXPECT_EQ(hit->length, 2u);
  // A character outside the basic plane is two units.
  hit = regEx::search(u"a", u"\U0001F600a", false);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, 2u);
  EXPECT_FALSE(regEx::search(u"B", u"abc", false));
  EXPECT_TRUE(regEx::search(u"B", u"abc", true));
}

TEST(RegExSearch, StartAndEndBoundTheSubjectTheTextBeforeIsContext) {
  auto hit = regEx::search(u"b", u"abcb", false, 2);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->position, 3u);
  EXPECT_FALSE(regEx::search(u"c", u"abcb", false, 0, 2));
  // The unit before the start is seen: no word boundary inside a word.
  EXPECT_FALSE(regEx::search(u"\\<c", u"abc", false, 2));
  EXPECT_FALSE(regEx::search(u"a", u"abc", false, 5));
}

TEST(RegExSearch, ExtendedSyntaxWithLiteralBackslashInLists) {
  // In a list the backslash is itself: [\n] is a backslash or an n
  // (class shortcuts such as \d stay classes, as the library has it).
  EXPECT_TRUE(regEx::search(u"[\\n]", u"n", false));
  EXPECT_TRUE(regEx::search(u"[\\n]", u"\\", false));
  EXPECT_FALSE(regEx::match(u"[\\n]", u"n", false));
  EXPECT_TRUE(regEx::match(u"[\\n]", u"\n", false));
  // Perl's extensions are refused.
  EXPECT_THROW(regEx::search(u"(?i)a", u"a", false), Exception);
  EXPECT_TRUE(regEx::match(u"(?i)a", u"A", false));
}

TEST(RegExErrors, BadPatternRaisesWithTheLibrarysMessage) {
  for (std::u16string pattern : {u"(", u"[a", u"a{2,1}", u"*", u"\\"}) {
    SCOPED_TRACE(toUtf8Lossy(pattern));
    try {
      regEx::_replace(u"abc", pattern, u"x");
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"regEx::regExp_exception");
      EXPECT_EQ(e.extra(extraName::errorDescription), u"Exception in Regular Expression Library");
      auto arguments = e.extra(extraName::arguments);
      ASSERT_TRUE(arguments);
      EXPECT_FALSE(arguments->empty());
    }
  }
}

}  // namespace

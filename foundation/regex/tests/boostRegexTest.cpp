#include "foundation/regex/boostRegex.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk;
using regex::boostRegex;

namespace {

TEST(BoostRegex, OneExpressionServesManySearches) {
  auto expression = boostRegex::init(u"(x)?(\\d+)");
  auto groups = expression.matchPos(u"ab 12 34");
  ASSERT_TRUE(groups);
  ASSERT_EQ(groups->size(), 3u);
  EXPECT_EQ((*groups)[0].position, 3u);
  EXPECT_EQ((*groups)[0].length, 2u);
  EXPECT_FALSE((*groups)[1].matched);
  EXPECT_TRUE((*groups)[2].matched);
  groups = expression.matchPos(u"ab 12 34", 5);
  ASSERT_TRUE(groups);
  EXPECT_EQ((*groups)[0].position, 6u);
  EXPECT_FALSE(expression.matchPos(u"none"));
  EXPECT_EQ(expression.search_and_replace(u"a1b22", u"<\\2>"), u"a<1>b<22>");
}

TEST(BoostRegex, KeptResultsAndBuffersAnswerAsFreshOnes) {
  auto expression = boostRegex::init(u"(x)?(\\d+)");
  const std::u16string text = u"ab 12\nnone\nx7 y\n";
  regex::matchResults kept;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(u'\n', start);
    auto fresh = expression.matchPos(text, start, end);
    ASSERT_EQ(expression.matchPos(text, kept, start, end), fresh.has_value());
    std::vector<regex::matchSpan> expected = fresh ? *fresh : std::vector<regex::matchSpan>{};
    ASSERT_EQ(kept.groups().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(kept.groups()[i].position, expected[i].position);
      EXPECT_EQ(kept.groups()[i].length, expected[i].length);
      EXPECT_EQ(kept.groups()[i].matched, expected[i].matched);
    }
    start = end + 1;
  }
  std::u16string buffer = u"former text, longer than the results";
  for (std::u16string_view subject : {u"a1b22", u"", u"no digits", u"9"}) {
    expression.search_and_replace(subject, u"<\\u\\2>", buffer);
    EXPECT_EQ(buffer, expression.search_and_replace(subject, u"<\\u\\2>"));
  }
}

TEST(BoostRegex, ReplaceIsInitAndSearchAndReplace) {
  EXPECT_EQ(boostRegex::replace(u"namespace\\s+old", u"namespace  old;", regex::ignoreCase, u"namespace new"),
            u"namespace new;");
  EXPECT_EQ(boostRegex::replace(u"NAMESPACE", u"namespace", 0, u"x"), u"namespace");
}

TEST(BoostRegex, ClassesFollowTheSystemsTables) {
  // Upper case, lower case and word classes beyond ASCII; digits of other
  // scripts are digits too.
  EXPECT_TRUE(boostRegex::init(u"^[[:upper:]]$").matchPos(u"\u00c9"));
  EXPECT_FALSE(boostRegex::init(u"^[[:upper:]]$").matchPos(u"\u00e9"));
  EXPECT_TRUE(boostRegex::init(u"^[[:upper:]]$", regex::ignoreCase).matchPos(u"\u00e9"));
  EXPECT_TRUE(boostRegex::init(u"^\\w+$").matchPos(u"\u0416\u0436_9"));
  EXPECT_TRUE(boostRegex::init(u"^\\s$").matchPos(u"\u00a0"));
  EXPECT_FALSE(boostRegex::init(u"^\\w$").matchPos(u"-"));
  EXPECT_TRUE(boostRegex::init(u"^[[:xdigit:]]+$").matchPos(u"0aF"));
  EXPECT_TRUE(boostRegex::init(u"^[[.comma.]]$").matchPos(u","));
  EXPECT_THROW(boostRegex::init(u"[[:nonsense:]]"), Exception);
}

}  // namespace

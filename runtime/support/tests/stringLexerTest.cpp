#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/ustring.h"
#include "runtime/support/stringLexer.h"

namespace ZRK::RunTime {
namespace {

constexpr uint32_t at(uint32_t line, uint32_t column) { return line << 12 | column; }

stringLexerState startOf(const std::u16string& text) {
  stringLexerState s;
  s.current = text.c_str();
  s.cursor = at(1, 1);
  return s;
}

struct Lexed {
  token kind;
  std::u16string text;
};

// Every token up to the end of the text; a token that does not advance is
// consumed one character by tryMatch, as callers do.
std::vector<Lexed> lexAll(const std::u16string& text) {
  auto s = startOf(text);
  std::vector<Lexed> out;
  for (;;) {
    token t = stringLexerGetNextToken(s);
    if (t == token::other && *s.tokenStart == 0) break;
    if (s.current == s.tokenStart) {
      EXPECT_TRUE(stringLexerTryMatch(s, std::u16string_view(s.tokenStart, 1)));
    }
    out.push_back({t, std::u16string(s.tokenStart, s.current)});
  }
  return out;
}

TEST(StringLexer, TokenValuesAreFixed) {
  const token order[] = {token::hashName,
                         token::atName,
                         token::lowerIdentifier,
                         token::upperIdentifier,
                         token::integer,
                         token::real,
                         token::literal,
                         token::whiteSpace,
                         token::lineComment,
                         token::blockComment,
                         token::unclosedBlockComment,
                         token::unclosedLiteral,
                         token::badOctal,
                         token::exponentWithoutDigits,
                         token::other};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(static_cast<int>(order[i]), i + 1);
}

TEST(StringLexer, SingleTokens) {
  struct Case {
    std::u16string text;
    token kind;
    size_t length;  // characters the token takes
  };
  const Case cases[] = {
      {u"#abc_1 x", token::hashName, 6},
      {u"@Abc", token::atName, 4},
      {u"@", token::atName, 1},
      {u"abc_D9+", token::lowerIdentifier, 6},
      {u"Abc", token::upperIdentifier, 3},
      {u"_x", token::upperIdentifier, 2},
      {u"\u00c9t\u00e9", token::upperIdentifier, 3},
      {u"0o17", token::integer, 4},
      {u"0o18", token::badOctal, 4},
      {u"0o1789a", token::badOctal, 6},
      {u"0x1fG", token::integer, 4},
      {u"0X", token::integer, 2},
      {u"007", token::integer, 3},
      {u"0.5", token::real, 3},
      {u"1.5e", token::exponentWithoutDigits, 4},
      {u"1.5e+-3", token::real, 7},
      {u"1e10", token::real, 4},
      {u"12.", token::integer, 2},
      {u".25e2", token::real, 5},
      {u".x", token::other, 0},
      {u"/x", token::other, 0},
      {u"", token::other, 0},
      {u"+", token::other, 1},
      {u"%comment\r\nx", token::lineComment, 8},
      {u"/* a /* b */ c */x", token::blockComment, 17},
      {u"/* a /* b */", token::unclosedBlockComment, 12},
      {u"\"abc\"x", token::literal, 5},
      {u"'a\\'b'", token::literal, 6},
      {u"\"abc", token::unclosedLiteral, 4},
      {u"@[a]]b]x", token::literal, 7},
      {u"@(a)", token::literal, 4},
      {u"@)a(", token::literal, 4},
      {u"@<a<>", token::literal, 5},
      {u"@'it''s'", token::literal, 8},
      {u"@/a/", token::literal, 4},
      {u"@{abc", token::unclosedLiteral, 5},
      {u" \t\r\n x", token::whiteSpace, 5},
  };
  for (const auto& c : cases) {
    auto s = startOf(c.text);
    EXPECT_EQ(stringLexerGetNextToken(s), c.kind) << zrk::toUtf8Lossy(c.text);
    EXPECT_EQ(static_cast<size_t>(s.current - s.tokenStart), c.length) << zrk::toUtf8Lossy(c.text);
  }
}

TEST(StringLexer, NumberFollowedByPoint) {
  auto tokens = lexAll(u"1.");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].kind, token::integer);
  EXPECT_EQ(tokens[1].kind, token::other);
  EXPECT_EQ(tokens[1].text, u".");
}

TEST(StringLexer, EscapesInLiterals) {
  std::u16string text = u"x \"a\\qb\\zc\"";
  auto s = startOf(text);
  stringLexerGetNextToken(s);
  stringLexerGetNextToken(s);
  EXPECT_EQ(stringLexerGetNextToken(s), token::literal);
  EXPECT_EQ(s.badEscapeStart, at(1, 5));  // the first bad escape only
  EXPECT_EQ(s.badEscapeEnd, at(1, 7));
  EXPECT_EQ(s.cursor, at(1, 12));

  std::u16string good = u"\"\\u00e9\\n\\\\\"";
  s = startOf(good);
  EXPECT_EQ(stringLexerGetNextToken(s), token::literal);
  EXPECT_EQ(s.badEscapeStart, 0u);
  EXPECT_EQ(s.badEscapeEnd, 0u);

  // After a bad escape a backslash skips the next character, even a quote.
  std::u16string skipped = u"\"\\q\\\"\"";
  s = startOf(skipped);
  EXPECT_EQ(stringLexerGetNextToken(s), token::literal);
  EXPECT_EQ(s.current - s.tokenStart, 6);

  // The fields are cleared by the next token.
  stringLexerGetNextToken(s);
  EXPECT_EQ(s.badEscapeStart, 0u);
}

TEST(StringLexer, CursorsOverLineEnds) {
  std::u16string text = u"ab\r\ncd\n\re\rf\ng";
  auto s = startOf(text);
  std::vector<std::pair<std::u16string, uint32_t>> starts;
  for (token t = stringLexerGetNextToken(s); !(t == token::other && *s.tokenStart == 0); t = stringLexerGetNextToken(s))
    if (t != token::whiteSpace) starts.push_back({std::u16string(s.tokenStart, s.current), s.tokenStartCursor});
  const std::vector<std::pair<std::u16string, uint32_t>> expected = {
      {u"ab", at(1, 1)}, {u"cd", at(2, 1)}, {u"e", at(3, 1)}, {u"f", at(4, 1)}, {u"g", at(5, 1)}};
  EXPECT_EQ(starts, expected);
  // A line feed followed by two carriage returns ends two lines.
  std::u16string two = u"a\n\r\rb";
  s = startOf(two);
  stringLexerGetNextToken(s);
  stringLexerGetNextToken(s);
  EXPECT_EQ(s.cursor, at(3, 1));
}

TEST(StringLexer, ColumnCarriesIntoLine) {
  std::u16string text(4100, u'a');
  auto s = startOf(text);
  EXPECT_EQ(stringLexerGetNextToken(s), token::lowerIdentifier);
  EXPECT_EQ(s.cursor, at(1, 1) + 4100);
  EXPECT_EQ(s.cursor >> 12, 2u);
}

TEST(StringLexer, TryMatch) {
  std::u16string text = u"(a";
  auto s = startOf(text);
  EXPECT_EQ(stringLexerGetNextToken(s), token::other);
  auto before = s;
  EXPECT_FALSE(stringLexerTryMatch(s, u"(("));
  EXPECT_EQ(s.current, before.current);
  EXPECT_EQ(s.cursor, before.cursor);
  EXPECT_TRUE(stringLexerTryMatch(s, u"("));
  EXPECT_EQ(s.current, text.c_str() + 1);
  EXPECT_EQ(s.cursor, at(1, 2));
  EXPECT_EQ(stringLexerGetNextToken(s), token::lowerIdentifier);
  // Matching never reads past the terminator.
  std::u16string shortText = u"a";
  s = startOf(shortText);
  stringLexerGetNextToken(s);
  EXPECT_FALSE(stringLexerTryMatch(s, std::u16string_view(u"a\0b", 3)));
}

TEST(StringLexer, WholeText) {
  auto tokens = lexAll(u"clauses\n  p(X) :- X = @\"raw\", q(0x1F, 2.5). % done");
  std::vector<token> kinds;
  for (const auto& t : tokens) kinds.push_back(t.kind);
  const std::vector<token> expected = {token::lowerIdentifier,
                                       token::whiteSpace,
                                       token::lowerIdentifier,
                                       token::other,
                                       token::upperIdentifier,
                                       token::other,
                                       token::whiteSpace,
                                       token::other,
                                       token::other,
                                       token::whiteSpace,
                                       token::upperIdentifier,
                                       token::whiteSpace,
                                       token::other,
                                       token::whiteSpace,
                                       token::literal,
                                       token::other,
                                       token::whiteSpace,
                                       token::lowerIdentifier,
                                       token::other,
                                       token::integer,
                                       token::other,
                                       token::whiteSpace,
                                       token::real,
                                       token::other,
                                       token::other,
                                       token::whiteSpace,
                                       token::lineComment};
  EXPECT_EQ(kinds, expected);
}

}  // namespace
}  // namespace ZRK::RunTime

#include "compiler/parser/lexer.h"

#include <gtest/gtest.h>

#include "compiler/parser/lexerTables.h"
#include "compiler/parser/yTreeBuilder.h"
#include "foundation/ustring.h"

namespace zrk::compilerC {
namespace {

struct Token {
  int number;
  std::string text;
  uint32_t line;
  uint32_t column;
  bool operator==(const Token&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Token& t) {
  return os << "{" << t.number << ", \"" << t.text << "\", " << t.line << ":" << t.column << "}";
}
struct Report {
  uint32_t code;
  std::string extra;
  bool operator==(const Report&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Report& r) { return os << "{" << r.code << ", \"" << r.extra << "\"}"; }


struct LexCase {
  const char16_t* text;
  std::vector<Token> tokens;
  std::vector<Report> reports;
};

// Reads every token of a text with a fixed context mask.
class LexerTest : public ::testing::Test {
 protected:
  std::vector<Token> lex(std::u16string_view source, uint32_t mask = 0) {
    text = source;
    ParseContext c;
    c.source = sourceFiles.create(u"t.zar", u"t.zar");
    c.text = c.pos = c.lineStart = text.c_str();
    c.end = text.c_str() + text.size();
    c.builder = &builder;
    c.callback = [this](uint32_t code, yTree::cursor*, std::u16string_view, std::u16string_view extra) {
      reports.push_back({code, toUtf8Lossy(extra)});
    };
    prepareLexer(c);
    c.mask = mask;
    std::vector<Token> out;
    for (;;) {
      TokenNode node{};
      Location at{};
      int n = readToken(c, node, at);
      if (n == 0) break;
      out.push_back({n, toUtf8Lossy(node.text), syntax::lineOf(node.start), syntax::columnOf(node.start)});
      if (out.size() > 1000) break;
    }
    lines = c.line;
    return out;
  }
  template <std::size_t N>
  void expectCases(const LexCase (&cases)[N]) {
    for (auto& c : cases) {
      reports.clear();
      EXPECT_EQ(lex(c.text), c.tokens) << toUtf8(c.text);
      EXPECT_EQ(reports, c.reports) << toUtf8(c.text);
    }
  }

  std::u16string text;
  Arena arena;
  yTree::yTreeBuilder builder{arena, [](uint32_t, yTree::cursor*, std::u16string_view, std::u16string_view) {},
                              false};
  std::vector<Report> reports;
  uint32_t lines = 0;
  syntax::inputSourceFiles sourceFiles;
};

TEST(LexerTables, SizesAndOrder) {
  EXPECT_EQ(std::size(keywordTable), 51u);
  EXPECT_EQ(std::size(directiveTable), 15u);
  EXPECT_EQ(std::size(operatorTable), 33u);
  EXPECT_EQ(keywordTable[0].text, u"div");
  EXPECT_EQ(keywordTable[50].text, u"orelse");
  EXPECT_EQ(directiveTable[14].word, u"options");
  for (auto& k : keywordTable) EXPECT_GE(k.token, 257) << toUtf8(k.text);
  EXPECT_EQ(TK_INTERFACE, 257);
  EXPECT_EQ(TK_ORELSE, 353);
  EXPECT_EQ(TK_D_OPTIONS, 348);
}

TEST_F(LexerTest, EveryOperatorHasItsToken) {
  for (auto& o : operatorTable) {
    auto tokens = lex(std::u16string(o.text) + u" x");
    ASSERT_EQ(tokens.size(), 2u) << toUtf8(o.text);
    EXPECT_EQ(tokens[0].number, o.token) << toUtf8(o.text);
    EXPECT_EQ(tokens[0].text, toUtf8(o.text));
  }
}

TEST_F(LexerTest, KeywordsInAnyCaseAreReported) {
  EXPECT_EQ(lex(u"cLauses"), (std::vector<Token>{{TK_CLAUSES, "cLauses", 1, 1}}));
  EXPECT_EQ(reports, (std::vector<Report>{{153, "cLauses"}}));
  reports.clear();
  EXPECT_EQ(lex(u"Clauses"), (std::vector<Token>{{TK_VARIABLE, "Clauses", 1, 1}}));
  EXPECT_TRUE(reports.empty());
}

TEST_F(LexerTest, ContextKeywordsFollowTheMask) {
  EXPECT_EQ(lex(u"if", 0x10)[0].number, TK_NAME);
  EXPECT_EQ(lex(u"if", 4)[0].number, TK_IF);
  EXPECT_EQ(lex(u"as", 0x10)[0].number, TK_AS);
  EXPECT_EQ(lex(u"as", 0x20)[0].number, TK_NAME);
  EXPECT_EQ(lex(u"language", 0x20)[0].number, TK_LANGUAGE);
  EXPECT_EQ(lex(u"div")[0].number, TK_MULOP);
}


TEST_F(LexerTest, Numbers) {
  const LexCase cases[] = {
      {u"1.e5", {{TK_INTEGER, "1", 1, 1}, {TK_DOT, ".", 1, 2}, {TK_NAME, "e5", 1, 3}}, {}},
      {u"1.5e", {{TK_REAL, "1.5", 1, 1}}, {{111, ""}}},
      {u"1.5e+ x", {{TK_REAL, "1.5", 1, 1}, {TK_NAME, "x", 1, 7}}, {{111, ""}}},
      {u"0x", {{TK_INTEGER, "0", 1, 1}}, {{110, ""}}},
      {u"0o9", {{TK_INTEGER, "0", 1, 1}}, {{110, ""}}},
      {u"0XFF", {{TK_INTEGER, "0xff", 1, 1}}, {}},
      {u"0o17", {{TK_INTEGER, "0o17", 1, 1}}, {}},
      {u"007", {{TK_INTEGER, "007", 1, 1}}, {}},
      {u"1.", {{TK_INTEGER, "1", 1, 1}, {TK_DOT, ".", 1, 2}}, {}},
      {u"2.5E-3", {{TK_REAL, "2.5e-3", 1, 1}}, {}},
      {u"12e3", {{TK_REAL, "12e3", 1, 1}}, {}},
  };
  expectCases(cases);
}

TEST_F(LexerTest, QuotedLiterals) {
  const LexCase cases[] = {
      {u"'a'", {{TK_CHAR, "a", 1, 1}}, {}},
      {u"'ab'", {{TK_STRING, "ab", 1, 1}}, {}},
      {u"\"a\"", {{TK_STRING, "a", 1, 1}}, {}},
      {u"\"ab\"\n\"cd\" x", {{TK_STRING, "abcd", 1, 1}, {TK_NAME, "x", 2, 6}}, {}},
      {u"'a' 'b'", {{TK_CHAR, "a", 1, 1}, {TK_CHAR, "b", 1, 5}}, {}},
      {u"\"\\u0041\\n\"", {{TK_STRING, "A\n", 1, 1}}, {}},
      {u"\"\\u0000\"", {{TK_STRING, "?", 1, 1}}, {{113, ""}}},
      {u"\"\\q\"", {{TK_STRING, "?", 1, 1}}, {{113, ""}}},
      {u"\"\\u12\"", {{TK_STRING, "?", 1, 1}}, {{113, ""}}},
      {u"\"abc\n x", {{TK_STRING, "abc", 1, 1}, {TK_NAME, "x", 2, 2}}, {{115, ""}}},
      {u"\"abc", {{TK_STRING, "abc", 1, 1}}, {{115, ""}}},
      {u"@[a]]b]", {{TK_STRING, "a]b", 1, 1}}, {}},
      {u"@(x\ny) z", {{TK_STRING, "x\ny", 1, 1}, {TK_NAME, "z", 2, 4}}, {}},
      {u"@\"a\"\"b\"", {{TK_STRING, "a\"b", 1, 1}}, {}},
      {u"@[abc", {{TK_STRING, "abc", 1, 1}}, {{115, ""}}},
      {u"@a", {{TK_STRING, "", 1, 1}}, {{161, "\" or another legal begin limiter"}}},
      {u"@1", {{TK_STRING, "", 1, 1}}, {{161, "\" or another legal begin limiter"}}},
      {u"@Abc", {{TK_GLOBALVAR, "Abc", 1, 1}}, {}},
  };
  expectCases(cases);
}

TEST_F(LexerTest, NulInsideACharacterLiteral) {
  auto tokens = lex(u"'\\u0000'");
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_EQ(tokens[0].number, TK_CHAR);
  EXPECT_EQ(tokens[0].text, std::string(1, '\0'));
  EXPECT_TRUE(reports.empty());
}

TEST_F(LexerTest, Comments) {
  const LexCase cases[] = {
      {u"a /* x /* y */ z */ b", {{TK_NAME, "a", 1, 1}, {TK_NAME, "b", 1, 21}}, {}},
      {u"/* \"*/\" */ b", {{TK_NAME, "b", 1, 12}}, {}},
      {u"/* @[*/] */ b", {{TK_NAME, "b", 1, 13}}, {}},
      {u"a % rest */\nb", {{TK_NAME, "a", 1, 1}, {TK_NAME, "b", 2, 1}}, {}},
      {u"/*\n\n*/ b", {{TK_NAME, "b", 3, 4}}, {}},
      {u"a /* open", {{TK_NAME, "a", 1, 1}}, {{116, ""}}},
  };
  expectCases(cases);
}

TEST_F(LexerTest, Directives) {
  EXPECT_EQ(lex(u"#include"), (std::vector<Token>{{TK_D_INCLUDE, "include", 1, 1}}));
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(lex(u"#inClude")[0].number, TK_D_INCLUDE);
  EXPECT_EQ(reports, (std::vector<Report>{{153, "inClude"}}));
  reports.clear();
  EXPECT_EQ(lex(u"#If x y clauses"), (std::vector<Token>{{TK_CLAUSES, "clauses", 1, 9}}));
  EXPECT_EQ(reports, (std::vector<Report>{{161, "preprocessor directive"}}));
  reports.clear();
  EXPECT_EQ(lex(u"#bogus a #endif")[0].number, TK_D_ENDIF);
  EXPECT_EQ(reports, (std::vector<Report>{{161, "preprocessor directive"}}));
}

TEST_F(LexerTest, LongTokensAreCut) {
  std::u16string word(5000, u'a');
  auto tokens = lex(word + u" b");
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_EQ(tokens[0].text.size(), 4096u);
  EXPECT_EQ(tokens[1].text, "b");
  EXPECT_EQ(reports, (std::vector<Report>{{150, ""}}));
}

TEST_F(LexerTest, LineBreaksAndColumns) {
  auto tokens = lex(u"a\r\n b\rc\nd");
  EXPECT_EQ(tokens, (std::vector<Token>{{TK_NAME, "a", 1, 1}, {TK_NAME, "b", 2, 2}, {TK_NAME, "c", 3, 1},
                                        {TK_NAME, "d", 4, 1}}));
  EXPECT_EQ(lines, 4u);
}

TEST_F(LexerTest, UnexpectedCharacters) {
  EXPECT_EQ(lex(u"~abc x"), (std::vector<Token>{{TK_NAME, "x", 1, 6}}));
  EXPECT_EQ(reports, (std::vector<Report>{{117, "~"}}));
  reports.clear();
  std::u16string withNul = u"a ";
  withNul += u'\0';
  withNul += u" b";
  // Like any other unexpected character: reported, skipped, and the text
  // goes on after it.
  EXPECT_EQ(lex(withNul), (std::vector<Token>{{TK_NAME, "a", 1, 1}, {TK_NAME, "b", 1, 5}}));
  EXPECT_EQ(reports, (std::vector<Report>{{117, std::string(1, '\0')}}));
}

TEST_F(LexerTest, VariablesAndSymbols) {
  auto tokens = lex(u"_ _X Abc ...");
  EXPECT_EQ(tokens, (std::vector<Token>{{TK_UNDERSCORE, "_", 1, 1}, {TK_VARIABLE, "_X", 1, 3},
                                        {TK_VARIABLE, "Abc", 1, 6}, {TK_ELLIPSIS, "...", 1, 10}}));
}

}  // namespace
}  // namespace zrk::compilerC

#include "foundation/tix/parser.h"
#include "foundation/tix/termWriter.h"
#include "foundation/tix/tixError.h"
#include "foundation/ustring.h"

#include <gtest/gtest.h>

#include <string>

using namespace zrk;
using namespace zrk::tix;

namespace {

std::u16string parsedText(std::u16string_view text) { return writeTerm(parseGoal(text), writeMode::quoted); }

TEST(TixParser, OperatorsAndTerms) {
  const std::pair<std::u16string_view, std::u16string_view> cases[] = {
      {u"ide::Invoke(\"x\")", u"ide::invoke(\"x\")"},
      {u"thread::SetThreadName(X)", u"thread::setthreadname(X)"},
      {u"a, b ; c -> d", u";(,(a,b),->(c,d))"},
      {u"X = 1 + 2 * 3 - 4", u"=(X,-(+(1,*(2,3)),4))"},
      {u"\\+ a, not(b)", u",(not(a),not(b))"},
      {u"X = -5, Y = - Z, W = 7 mod 3", u",(=(X,-5),,(=(Y,-(Z)),=(W,mod(7,3))))"},
      {u"f([1, 2 | T], [], 'c', \"a\\\"b\\n\", 2.5, 0x1F)", u"f([1,2|T],[],'c',\"a\\\"b\\n\",2.5,31)"},
      {u"X = 9000000000", u"=(X,9000000000)"},
      {u"% comment\n /* block */ go.", u"go"},
      {u"a(X, _, X)", u"a(X,_,X)"},
      {u"X >= 1, X =< 2, X <> 3, X \\= 4, X == Y, X \\== Z", u",(>=(X,1),,(=<(X,2),,(<>(X,3),,(\\=(X,4),,(==(X,Y),\\==(X,Z))))))"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(toUtf8Lossy(text));
    EXPECT_EQ(parsedText(text), expected);
  }
}

struct errorCase {
  std::u16string_view text;
  size_t line, column;
};

TEST(TixParser, SyntaxErrorsCarryTheirPosition) {
  const errorCase cases[] = {
      {u"foo(", 1, 5},          {u"foo(a,", 1, 7},    {u"a b", 1, 3},        {u"\n  \"abc", 2, 3},
      {u"f(a))", 1, 5},         {u"X = = 1", 1, 5},   {u"a = b = c", 1, 7},  {u"'ab'", 1, 1},
      {u"99999999999999999999", 1, 1},             {u"a :- b", 1, 3},     {u"/* open", 1, 1},
      {u"#", 1, 1},             {u"", 1, 1},          {u"\"\\q\"", 1, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toUtf8Lossy(c.text));
    try {
      parseGoal(c.text);
      ADD_FAILURE() << "no syntax error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"tix::syntaxError");
      EXPECT_EQ(e.extra(u"Line"), fromUtf8(std::to_string(c.line)));
      EXPECT_EQ(e.extra(u"Column"), fromUtf8(std::to_string(c.column)));
    }
  }
}

TEST(TixParser, DeepNestingIsAnErrorNotAStackOverflow) {
  for (std::u16string_view open : {u"(", u"f(", u"[", u"- ", u"\\+ "}) {
    std::u16string text;
    for (int i = 0; i < 100000; ++i) text += open;
    text += u"a";
    SCOPED_TRACE(toUtf8Lossy(open));
    try {
      parseGoal(text);
      ADD_FAILURE() << "no syntax error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.kind(), u"tix::syntaxError");
      EXPECT_EQ(e.extra(extraName::errorDescription), u"Nesting too deep");
    }
  }
  // A long operator chain on the left side nests as deeply.
  std::u16string sum = u"X = 1";
  for (int i = 0; i < 1000; ++i) sum += u" + 1";
  EXPECT_THROW(parseGoal(sum), Exception);
  // Nesting within the bound is fine, and long conjunctions and lists are
  // no nesting at all.
  EXPECT_NO_THROW(parseGoal(std::u16string(100, u'(') + u"a" + std::u16string(100, u')')));
  std::u16string conjunction = u"true";
  std::u16string list = u"X = [0";
  for (int i = 0; i < 20000; ++i) {
    conjunction += u", true";
    list += u", 1";
  }
  EXPECT_NO_THROW(parseGoal(conjunction));
  EXPECT_NO_THROW(parseGoal(list + u"]"));
}

TEST(TixParser, Clauses) {
  auto clauses = parseClauses(u"p(1). p(X) :- q(X), r.\nq(2).");
  ASSERT_EQ(clauses.size(), 3u);
  EXPECT_EQ(writeTerm(clauses[1], writeMode::quoted), u":-(p(X),,(q(X),r))");
  EXPECT_THROW(parseClauses(u"p(1)"), Exception);
  EXPECT_THROW(parseClauses(u"1 :- a."), Exception);
}

}  // namespace

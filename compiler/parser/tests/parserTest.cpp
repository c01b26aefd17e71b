#include <gtest/gtest.h>

#include "compiler/parser/grammarActions.h"
#include "parseFixture.h"

namespace zrk {
namespace {

using testing::parse;
using testing::caseName;
using testing::Report;
using Reports = std::vector<Report>;

TEST(Parser, EmptyTextGivesAnEmptyUnitListAndOneLine) {
  auto p = parse(u"");
  EXPECT_EQ(p.dump(), "ySyntaxTree([])");
  EXPECT_TRUE(p.reports.empty());
  EXPECT_EQ(p.lines, 1u);
}

// The dump writes texts as UTF-8: ASCII runs as they are, other characters
// (after an ASCII run or first, outside the plane and a lone surrogate,
// which becomes U+FFFD) through the conversion.
TEST(Parser, DumpWritesTextsAsUtf8) {
  auto p = parse(u"goal X = \"ab\u00e9\u2603\U0001F600c\", Y = '\u00e9', Z = \"\xD800z\". % caf\u00e9", true);
  std::string d = p.dump(true);
  EXPECT_NE(d.find("\"ab\xC3\xA9\xE2\x98\x83\xF0\x9F\x98\x80" "c\""), std::string::npos) << d;
  EXPECT_NE(d.find("'\xC3\xA9'"), std::string::npos) << d;
  EXPECT_NE(d.find("\"\xEF\xBF\xBDz\""), std::string::npos) << d;
  EXPECT_NE(d.find("\"% caf\xC3\xA9\""), std::string::npos) << d;
  EXPECT_NE(d.find("yName(@1:6-1:7, #x, \"X\")"), std::string::npos) << d;
}

TEST(Parser, LineCounts) {
  struct Case { const char16_t* text; uint32_t lines; };
  for (auto [text, lines] : {Case{u"goal.", 1}, Case{u"goal\n.", 2}, Case{u"goal\n.\n", 3},
                             Case{u"goal\r\n.\r\n", 3}, Case{u"goal\r.\r", 3}, Case{u"% c\n\ngoal.", 3}})
    EXPECT_EQ(parse(text).lines, lines) << toUtf8(text);
}

TEST(Parser, FileNamesAreNormalized) {
  auto p = parse(u"goal.", false, u"C:/a//b\\\\c.zar");
  auto* goal = p.tree.root->units.front()->as<yTree::yUnit::zarnikGoal>();
  EXPECT_EQ(goal->cursor->file()->fileName(), u"C:\\a\\b\\c.zar");
  EXPECT_EQ(goal->cursor->file()->originalFileName(), u"C:/a//b\\\\c.zar");
  auto network = parse(u"goal.", false, u"\\\\srv\\\\x.zar");
  EXPECT_EQ(network.tree.root->units.front()->as<yTree::yUnit::zarnikGoal>()->cursor->file()->fileName(),
            u"\\\\srv\\x.zar");
}

std::string goalBody(std::u16string_view formula) {
  auto p = parse(u"goal " + std::u16string(formula) + u".");
  EXPECT_TRUE(p.reports.empty()) << toUtf8(formula);
  auto* goal = p.tree.root->units.front()->as<yTree::yUnit::zarnikGoal>();
  return yTree::dump(goal->body);
}

// Operator terms print as op(args) below, names only.
std::string shape(std::string dump) {
  // termApplication(namedTerm(yName(#+, "+")), [a, b]) -> +(a, b)
  std::string out;
  for (std::size_t i = 0; i < dump.size();) {
    auto take = [&](std::string_view s) {
      if (dump.compare(i, s.size(), s) == 0) { i += s.size(); return true; }
      return false;
    };
    if (take("termApplication(namedTerm(yName(#")) {
      auto comma = dump.find(',', i);
      out += dump.substr(i, comma - i);
      i = dump.find("[", comma) + 1;
      out += "(";
      continue;
    }
    if (take("variable(variableName(yName(#")) {
      auto comma = dump.find(',', i);
      out += dump.substr(i, comma - i);
      i = dump.find(")))", comma) + 3;
      continue;
    }
    if (take("literal(integral(\"")) {
      auto q = dump.find('"', i);
      out += dump.substr(i, q - i);
      i = q + 3;
      continue;
    }
    if (take("])")) { out += ")"; continue; }
    out += dump[i++];
  }
  return out;
}

TEST(Parser, OperatorPrecedenceAndAssociativity) {
  struct Case { const char16_t* formula; const char* shape; };
  const Case cases[] = {
      {u"X = 1 + 2 * 3", "=(x, +(1, *(2, 3)))"},
      {u"X = 2 ^ 3 ^ 2", "=(x, ^(2, ^(3, 2)))"},
      {u"X = -Y ^ Z", "=(x, -(^(y, z)))"},
      {u"X = +Y ^ Z", "=(x, ^(+(y), z))"},
      {u"X = 1 - 2 - 3", "=(x, -(-(1, 2), 3))"},
      {u"X = 8 div 2 mod 3", "=(x, mod(div(8, 2), 3))"},
      {u"X = (1 + 2) * 3", "=(x, *(+(1, 2), 3))"},
  };
  for (auto& c : cases) EXPECT_EQ(shape(goalBody(c.formula)), c.shape) << toUtf8(c.formula);
}

TEST(Parser, FormulaGrouping) {
  EXPECT_EQ(goalBody(u"a, b; c"),
            "orTerm(andTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\"))), namedTerm(yName(#c, \"c\")))");
  EXPECT_EQ(goalBody(u"a; b, c"),
            "orTerm(namedTerm(yName(#a, \"a\")), andTerm(namedTerm(yName(#b, \"b\")), namedTerm(yName(#c, \"c\"))))");
  EXPECT_EQ(goalBody(u"a orelse b; c"),
            "orTerm(orElseTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\"))), namedTerm(yName(#c, \"c\")))");
  EXPECT_EQ(goalBody(u"a and b or c"),
            "orTerm(andTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\"))), namedTerm(yName(#c, \"c\")))");
}

TEST(Parser, InfixIn) {
  EXPECT_EQ(goalBody(u"X in L"),
            "termApplication(namedTerm(yName(#in$, \"in\")), [variable(variableName(yName(#x, \"X\"))), "
            "variable(variableName(yName(#l, \"L\")))])");
  auto p = parse(u"goal X foo L.");
  EXPECT_EQ(p.reports, (Reports{{150, 1, 8, ""}}));
}

struct ErrorCase {
  const char* what;
  const char* text;
  Reports reports;
};

const ErrorCase errorCases[] = {
    {"end of text inside implement", "implement c\nclauses\n  p().\n", {{173, 4, 1, ""}}},
    {"end of text inside a declaration", "class c\npredicates\n  p : (", {{173, 3, 8, ""}}},
    {"misspelled keyword", "implement c\n  clausess\n  clauses\n    p().\nend implement c\n", {{150, 2, 3, ""}}},
    {"missing point", "implement c\nclauses\n  p()\n  q().\nend implement c\n", {{161, 4, 3, "."}}},
    {"relation other than = in a constant", "class c\nconstants\n  k < 1.\nend class c\n", {{161, 3, 5, "="}}},
    {"fact initializer with =", "class c\nfacts\n  f : integer = 0.\nend class c\n", {{161, 3, 15, ":="}}},
    {"upper-case scope name", "class C\nend class C\n", {{155, 1, 7, "C"}, {155, 2, 11, "C"}}},
    {"arity with a star", "class c\nresolve p * 2 externally\nend class c\n", {{161, 2, 11, "/"}}},
    {"delegation without to", "implement c\ndelegate p by x\nend implement c\n", {{161, 2, 12, "to"}}},
    {"trailing comma in a condition", "goal if a, then b end if.", {{150, 1, 10, ""}}},
    {"stray token in a predicates section", "class c\npredicates\n  p : ().\n) constants\n  k = 1.\nend class c\n",
     {{150, 4, 1, ""}}},
    {"list comprehension with three terms", "goal X = [A, B, C || p(A)].", {{150, 1, 14, ""}}},
    {"formula in a list", "goal X = [x, (a, b), !].", {{503, 1, 15, ""}, {503, 1, 22, ""}}},
    {"tilde", "goal ~abc.", {{117, 1, 6, "~"}}},
    {"verbatim literal open over lines to the end", "goal X = @[abc\ndef\n", {{115, 1, 10, ""}, {173, 3, 1, ""}}},
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

class ParserErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ParserErrors, ReportsCodesAndPositions) {
  auto p = parse(std::string_view(GetParam().text));
  EXPECT_EQ(p.reports, GetParam().reports) << p.dump();
}

INSTANTIATE_TEST_SUITE_P(Cases, ParserErrors, ::testing::ValuesIn(errorCases), caseName<ErrorCase>);

TEST(ParserRecovery, MisspelledKeywordKeepsTheSectionsAfterIt) {
  auto p = parse("implement c\n  clausess\n  clauses\n    p().\nend implement c\n");
  EXPECT_NE(p.dump().find("clausesSection([yClause(clauseHead(yName(#p"), std::string::npos) << p.dump();
}

TEST(ParserRecovery, BrokenPredicateDeclarationIsDropped) {
  auto p = parse("class c\npredicates\n  p : ( -> .\n  q : ().\n  r : ().\nend class c\n");
  EXPECT_EQ(p.reports.size(), 1u);
  auto d = p.dump();
  EXPECT_EQ(d.find("#p"), std::string::npos) << d;
  EXPECT_NE(d.find("#q"), std::string::npos) << d;
  EXPECT_NE(d.find("#r"), std::string::npos) << d;
}

TEST(ParserRecovery, TokenInErrorRightAfterRecoveryIsDroppedInPlace) {
  // After the broken constant the skip ends behind "b = 1."; "]" is then an
  // error before three tokens were shifted: it is dropped without a report
  // and without a second recovery, so "c = 2." is kept.
  auto p = parse("class x\nconstants\n  a = .\n  b = 1.\n  ]\n  c = 2.\nend class x\n");
  EXPECT_EQ(p.reports, (Reports{{150, 3, 7, ""}}));
  auto d = p.dump();
  EXPECT_NE(d.find("constantsSection([yConstantDeclaration(yName(#c"), std::string::npos) << d;
}

TEST(ParserRecovery, DeepNestingOverflows) {
  std::string text = "goal X = " + std::string(40000, '(');
  auto p = parse(std::string_view(text));
  ASSERT_FALSE(p.reports.empty());
  EXPECT_EQ(p.reports.back().code, 158u);
  EXPECT_EQ(p.reports.size(), 1u);
  EXPECT_EQ(p.dump(), "ySyntaxTree([])");
}

TEST(ParserRecovery, ErrorsAtOnePositionAreReportedOnce) {
  auto p = parse("class c\npredicates\n  p : (integer X integer Y).\nend class c\n");
  EXPECT_EQ(p.reports.size(), 1u);
}

TEST(Parser, TwoParsesReportToTheirOwnCallbacks) {
  auto first = parse("goal ~.");
  auto second = parse("goal.");
  EXPECT_FALSE(first.reports.empty());
  EXPECT_TRUE(second.reports.empty());
}

TEST(Parser, WithoutCommentsNoCommentIsMade) {
  auto p = parse("% before\ngoal /* in */ p(). % after\n");
  auto d = p.dump(true);
  EXPECT_EQ(d.find(" pre"), std::string::npos) << d;
  EXPECT_EQ(d.find(" post"), std::string::npos) << d;
}

TEST(Parser, CommentsBeforeTheFirstTokenBelongToTheTree) {
  auto p = parse("% before\ngoal p().\n", true);
  EXPECT_TRUE(p.dump(true).starts_with("ySyntaxTree(@")) << p.dump(true);
  EXPECT_NE(p.dump(true).find("pre\"% before\""), std::string::npos) << p.dump(true);
}

struct TreeCase {
  const char* what;
  const char* text;
  const char* dump;
};

const TreeCase treeCases[] = {
    {"clause without body", "implement c clauses p. end implement c",
     "ySyntaxTree([scope(implementKind, yScopeExpr(yName(#c, \"c\"), [], []), noScopeExpr, [], "
     "[clausesSection([yClause(clauseHeadWithoutArguments(yName(#p, \"p\")), noTerm, noTerm, dot)])], "
     "implementKind, definedScopeExpr(yScopeExpr(yName(#c, \"c\"), [], [])), [])])"},
    {"monitor class", "monitor class m end class",
     "ySyntaxTree([scope(classKind(true), yScopeExpr(yName(#m, \"m\"), [], []), noScopeExpr, [], [], "
     "classKind(false), noScopeExpr, [])])"},
    {"root namespace", "namespace \\",
     "ySyntaxTree([namespaceDeclaration([yName(#\\, \"\\\")])])"},
    {"requires with alternatives", "#requires \"a\" #orrequires \"b\" #orrequires \"c\"",
     "ySyntaxTree([directiveOutsideScope(directiveRequire(literal(string(\"a\")), [literal(string(\"b\")), "
     "literal(string(\"c\"))]))])"},
    {"guard clause", "implement c clauses g guard m. end implement c",
     "ySyntaxTree([scope(implementKind, yScopeExpr(yName(#c, \"c\"), [], []), noScopeExpr, [], "
     "[clausesSection([yClause(clauseHead_asGuardDeclaration(yName(#g, \"g\"), namedTerm(yName(#m, \"m\"))), "
     "noTerm, noTerm, dot)])], implementKind, definedScopeExpr(yScopeExpr(yName(#c, \"c\"), [], [])), [])])"},
};

void PrintTo(const TreeCase& c, std::ostream* os) { *os << c.what; }

class ParserTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(ParserTrees, BuildsTheTree) {
  auto p = parse(std::string_view(GetParam().text));
  EXPECT_TRUE(p.reports.empty()) << p.reports.front();
  EXPECT_EQ(p.dump(), GetParam().dump);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParserTrees, ::testing::ValuesIn(treeCases), caseName<TreeCase>);

}  // namespace
}  // namespace zrk

namespace zrk {
namespace {

TEST(Grammar, EveryProductionIsThere) {
  // The productions of the grammar plus one named marker per use (context
  // masks, the expected point, comment bookkeeping); bison counts the
  // accept production and the start symbol too.
  EXPECT_EQ(compilerC::grammarNonterminalCount(), 224u);
  EXPECT_EQ(compilerC::grammarRuleCount(), 476u);
}

}  // namespace
}  // namespace zrk

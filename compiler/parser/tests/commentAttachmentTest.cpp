// Where the comments after a token end up, one case per production that
// moves them: the text is parsed with comments collected and the dump (with
// cursors) must hold each expected cursor with its pre- and post-comments.
// Every comment of a text reaches the tree at most once.
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "parseFixture.h"

namespace zrk {
namespace {

using testing::caseName;

struct CommentCase {
  const char* what;
  const char* text;
  std::vector<const char*> expected;  // dump fragments
};

const CommentCase commentCases[] = {
    // units
    {"before the first token", "/* head */ goal.", {"ySyntaxTree(@0:0-1:17 pre\"/* head */\""}},
    {"after namespace", "namespace /*n*/ a\\b", {"[yName(@1:17-1:18 pre\"/*n*/\", #a"}},
    {"after namespace before the root", "namespace /*n*/ \\", {"[yName(@1:17-1:18 pre\"/*n*/\", #\\"}},
    {"after if then elseif then else of a conditional unit",
     "#if /*i*/ true #then /*t*/ goal. goal. #elseif /*ei*/ false #then /*et*/ goal. #else /*e*/ goal. goal. #endif",
     {"yName(@1:11-1:15 pre\"/*i*/\", #true", "[zarnikGoal(@1:28-1:33 pre\"/*t*/\"",
      "yName(@1:55-1:60 pre\"/*ei*/\", #false", "[zarnikGoal(@1:74-1:79 pre\"/*et*/\"",
      // after #else: before the last unit of the branch
      "zarnikGoal(@1:92-1:97, noTerm", "zarnikGoal(@1:98-1:103 pre\"/*e*/\""}},
    {"after endif: after the conditional unit", "#if true #then goal. #endif /*z*/ goal.",
     {"conditionalUnit(@1:1-1:28 post\"/*z*/\""}},
    {"after goal", "goal % g\n  p().", {"termApplication(@2:3-2:6 pre\"% g\""}},
    // scopes
    {"after a scope kind", "class /* k */ c end class c", {"yScopeExpr(yName(@1:15-1:16 pre\"/* k */\""}},
    {"after monitor", "monitor /*m*/ class c end class", {"yScopeExpr(yName(@1:21-1:22 pre\"/*m*/\", #c"}},
    {"after end", "class c end /*e*/ class c", {"definedScopeExpr(yScopeExpr(yName(@1:25-1:26 pre\"/*e*/\""}},
    {"in type parameters", "interface i{ /*p*/ A, /*q*/ B} end interface",
     {"yName(@1:20-1:21 pre\"/*p*/\", #a", "yName(@1:29-1:30 pre\"/*q*/\", #b"}},
    {"after type parameters: after the last one", "interface i{A} /*z*/ end interface",
     {"yName(@1:13-1:14 post\"/*z*/\", #a"}},
    {"in empty type parameters", "interface i{ /*p*/ } end interface", {"yName(@1:11-1:12 post\"/*p*/\", #i"}},
    {"in type arguments", "class c supports i{ /*p*/ integer, /*q*/ string} end class",
     {"yName(@1:27-1:34 pre\"/*p*/\", #integer", "yName(@1:42-1:48 pre\"/*q*/\", #string"}},
    {"in empty type arguments", "class c supports i{ /*p*/ } end class", {"yName(@1:18-1:19 post\"/*p*/\", #i"}},
    {"after the backslash of a root scope", "class c supports \\ /*k*/ i end class",
     {"yScopeExpr(yName(@1:26-1:27 pre\"/*k*/\", #i, \"i\"), [yName(@1:18-1:19, #\\, \"\\\")]"}},
    {"after the backslash before a namespace", "class c supports \\ /*k*/ a\\i end class",
     {"[yName(@1:18-1:19, #\\, \"\\\"), yName(@1:26-1:27 pre\"/*k*/\", #a"}},
    {"after a namespace backslash", "class c supports a\\ /*k*/ i end class", {"[yName(@1:18-1:19 post\"/*k*/\", #a"}},
    {"after the colon of a construction type", "class c : /*k*/ i end class",
     {"definedScopeExpr(yScopeExpr(yName(@1:17-1:18 pre\"/*k*/\", #i"}},
    {"after supports open inherits and their commas",
     "class c supports /*s*/ i, /*s2*/ j open /*o*/ a\\ , /*o2*/ b inherits /*h*/ k end class",
     {"yName(@1:24-1:25 pre\"/*s*/\", #i", "yName(@1:34-1:35 pre\"/*s2*/\", #j", "yName(@1:47-1:49 pre\"/*o*/\", #\\",
      "yName(@1:59-1:60 pre\"/*o2*/\", #b", "yName(@1:76-1:77 pre\"/*h*/\", #k"}},
    {"in an attribute list", "class c [ /*a*/ x, /*b*/ y] end class",
     {"[namedTerm(yName(@1:17-1:18 pre\"/*a*/\", #x", "namedTerm(yName(@1:26-1:27 pre\"/*b*/\", #y"}},
    // directives
    {"after export and its commas", "#export /*x*/ a, /*x2*/ b",
     {"directiveExport(@1:1-1:26, [yScopeExpr(yName(@1:15-1:16 pre\"/*x*/\", #a",
      "yScopeExpr(yName(@1:25-1:26 pre\"/*x2*/\", #b"}},
    {"after externally from and the commas", "#externally /*x*/ a #from /*f*/ \"dll\", /*x2*/ b",
     {"yName(@1:19-1:20 pre\"/*x*/\", #a", "string(@1:33-1:38 pre\"/*f*/\", \"dll\")",
      "externalScope(yScopeExpr(yName(@1:47-1:48 pre\"/*x2*/\", #b"}},
    {"after include", "#include /*k*/ \"a.zar\"", {"directiveInclude(literal(string(@1:16-1:23 pre\"/*k*/\""}},
    {"after error", "class c #error /*k*/ \"x\" end class", {"directiveError(literal(string(@1:22-1:25 pre\"/*k*/\""}},
    {"after message", "class c #message /*k*/ \"x\" end class",
     {"directiveMessage(literal(string(@1:24-1:27 pre\"/*k*/\""}},
    {"after requires and orrequires", "#requires /*r*/ \"a\" #orrequires /*o*/ \"b\"",
     {"directiveRequire(literal(string(@1:17-1:20 pre\"/*r*/\"", "[literal(string(@1:39-1:42 pre\"/*o*/\""}},
    {"after options", "#options /*o*/ \"x\"", {"directiveOptions(literal(string(@1:16-1:19 pre\"/*o*/\""}},
    // clauses
    {"after clauses", "implement c\nclauses % first\n    p().\nend implement c\n",
     {"clauseHead(yName(@3:5-3:6 pre\"% first\""}},
    {"after guard", "implement c clauses g guard /*g*/ m. /*d*/ p. end implement c",
     {"clauseHead_asGuardDeclaration(yName(@1:21-1:22 post\"/*g*/\", #g", "dot(@1:36-1:37 post\"/*d*/\")"}},
    {"in a clause head", "implement c clauses p( /*h*/ X, /*h2*/ Y) = /*r*/ X :- /*b*/ q(X) /*z*/. end implement c",
     {"clauseHead(yName(@1:21-1:22, #p", "yName(@1:30-1:31 pre\"/*h*/\", #x", "yName(@1:40-1:41 pre\"/*h2*/\", #y",
      // the result leaves its cursor the last one, so ":-" hands its comments to it
      "yName(@1:51-1:52 pre\"/*r*/\" post\"/*b*/\", #x",
      // the application leaves its last argument's cursor the last one
      "yName(@1:64-1:65 post\"/*z*/\", #x"}},
    {"in an empty clause head", "implement c clauses p( /*h*/ ). end implement c",
     {"clauseHead(yName(@1:21-1:22 post\"/*h*/\", #p"}},
    {"after the body mark", "implement c clauses p() :- /*b*/ q(). end implement c",
     {"termApplication(@1:34-1:37 pre\"/*b*/\""}},
    // terms
    {"in an application", "goal p( /*a*/ 1, /*b*/ 2) /*c*/. /*d*/",
     {"integral(@1:15-1:16 pre\"/*a*/\"", "integral(@1:24-1:25 pre\"/*b*/\" post\"/*c*/\"", "dot(@1:32-1:33 post\"/*d*/\")"}},
    {"after an operator", "goal X = A + %c\n Y.", {"variable(variableName(yName(@2:2-2:3 pre\"%c\""}},
    {"after a reduced operand", "goal Z = A * B + %c\n Y.", {"termApplication(@1:10-1:15 post\"%c\""}},
    {"after each kind of operator",
     "goal X := /*a*/ 1, Y = /*b*/ 2, Z = A * /*c*/ B, W = A ^ /*d*/ B, V = - /*e*/ U, T = A - /*f*/ B, "
     "S = + /*g*/ R, x in /*h*/ L.",
     {"integral(@1:17-1:18 pre\"/*a*/\"", "integral(@1:30-1:31 pre\"/*b*/\"", "yName(@1:47-1:48 pre\"/*c*/\", #b",
      "yName(@1:64-1:65 pre\"/*d*/\", #b", "yName(@1:79-1:80 pre\"/*e*/\", #u", "yName(@1:96-1:97 pre\"/*f*/\", #b",
      "yName(@1:111-1:112 pre\"/*g*/\", #r", "yName(@1:125-1:126 pre\"/*h*/\", #l"}},
    {"in foreach", "goal foreach /*f*/ p() do /*d*/ q() end /*e*/ foreach /*z*/.",
     {"foreachTerm(@1:6-1:54 post\"/*e*/\" post\"/*z*/\"", "termApplication(@1:20-1:23 pre\"/*f*/\"",
      "termApplication(@1:33-1:36 pre\"/*d*/\""}},
};

void PrintTo(const CommentCase& c, std::ostream* os) { *os << c.what; }

class CommentAttachment : public ::testing::TestWithParam<CommentCase> {};

TEST_P(CommentAttachment, LandWhereTheyBelong) {
  auto p = testing::parse(std::string_view(GetParam().text), true);
  EXPECT_TRUE(p.reports.empty()) << p.reports.front();
  auto d = p.dump(true);
  for (auto* part : GetParam().expected) EXPECT_NE(d.find(part), std::string::npos) << part << "\nin " << d;
  static const std::regex comment(R"(/\*[^*]*\*/|%[^\n]*)");
  std::string text = GetParam().text;
  for (std::sregex_iterator k(text.begin(), text.end(), comment), end; k != end; ++k) {
    std::string quoted = "\"" + k->str() + "\"";
    if (auto first = d.find(quoted); first != std::string::npos) {
      EXPECT_EQ(d.find(quoted, first + 1), std::string::npos) << quoted << " twice in " << d;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CommentAttachment, ::testing::ValuesIn(commentCases), caseName<CommentCase>);

TEST(CommentAttachment, AfterTheFinalPointOfADeclarationTheyAreDropped) {
  auto p = testing::parse("class c\npredicates\n    p : (). % after\n    q : ().\nend class c\n", true);
  EXPECT_EQ(p.dump(true).find("% after"), std::string::npos) << p.dump(true);
}

TEST(CommentAttachment, EveryCommentReachesTheTreeAtMostOnce) {
  auto p = testing::parse(
      "implement c\nclauses\n  p(X /*a*/, /*b*/ Y) :- /*c*/ q(X), /*d*/ r(Y) /*e*/.\nend implement c\n", true);
  auto d = p.dump(true);
  for (auto* k : {"/*a*/", "/*b*/", "/*c*/", "/*e*/"}) {
    auto first = d.find(k);
    EXPECT_NE(first, std::string::npos) << k << " in " << d;
    EXPECT_EQ(d.find(k, first + 1), std::string::npos) << k << " twice in " << d;
  }
  // The comma of a conjunction keeps the comments after it out of the tree.
  EXPECT_EQ(d.find("/*d*/"), std::string::npos) << d;
}

}  // namespace
}  // namespace zrk

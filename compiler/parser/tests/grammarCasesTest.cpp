// Edge cases of the grammar of declarations, clauses and terms: each text
// parses without a report and its tree holds the expected part.
#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "parseFixture.h"

namespace zrk {
namespace {

struct GrammarCase {
  const char* what;
  const char* text;
  std::vector<const char*> parts;
};

void PrintTo(const GrammarCase& c, std::ostream* os) { *os << c.what; }

const GrammarCase grammarCases[] = {
    {"range and bitsize in either order",
     "class c domains a = integer [1..9] bitsize 8. b = integer bitsize 8 [1..9]. end class c",
     {"domainName(yName(#a, \"a\")), typeExpression(integralType(some(simpleTypeName(yName(#integer, \"integer\"), "
      "[])), yNumericProperty(range(literal(integral(\"1\")), literal(integral(\"9\"))), literal(integral(\"8\")))))",
      "domainName(yName(#b, \"b\")), typeExpression(integralType(some(simpleTypeName(yName(#integer, \"integer\"), "
      "[])), yNumericProperty(range(literal(integral(\"1\")), literal(integral(\"9\"))), literal(integral(\"8\")))))"}},
    {"type name alone and with digits", "class c domains a = real. b = real digits 15. end class c",
     {"typeExpression(typeName(simpleTypeName(yName(#real, \"real\"), [])))",
      "typeExpression(floatType(some(simpleTypeName(yName(#real, \"real\"), [])), yNumericProperty(noneRange, "
      "literal(integral(\"15\")))))"}},
    {"functor alternatives", "class c domains t = a; b(integer). u = align 4 x. end class c",
     {"compound([yFunctorDeclaration(yName(#a, \"a\"), []), yFunctorDeclaration(yName(#b, \"b\"), "
      "[argument(typeName(simpleTypeName(yName(#integer, \"integer\"), [])), [], noneParameterName)])], noTerm)",
      "compound([yFunctorDeclaration(yName(#x, \"x\"), [])], literal(integral(\"4\")))"}},
    {"calling convention written upper case", "class c predicates p : () language Stdcall. end class c",
     {"callConvention(\"stdcall\", \"Stdcall\")"}},
    {"flow patterns alone", "class c predicates p : (integer) (i) (o). end class c",
     {"[yPredicateProperty(defaultMode, [flowPattern([simple(\"i\")]), flowPattern([simple(\"o\")])], "
      "defaultCallingConvention, noTerm)]"}},
    {"arities", "class c resolve p/2... externally, q/...-> externally end class c",
     {"predicateResolutionProperties(false, arity(\"2\"), ellipsis)",
      "predicateResolutionProperties(true, noArity, ellipsis)"}},
    {"clause with result and body", "implement c clauses p(X) = X + 1 :- true. end implement c",
     {"yClause(clauseHead(yName(#p, \"p\"), [variable(variableName(yName(#x, \"X\")))]), "
      "termApplication(namedTerm(yName(#+, \"+\")), [variable(variableName(yName(#x, \"X\"))), "
      "literal(integral(\"1\"))]), namedTerm(yName(#true, \"true\")), dot)"}},
    {"two elseif branches", "goal if a then b elseif c then d elseif e then f else g end if.",
     {"ifThenElseTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\")), "
      "ifThenElseTerm(namedTerm(yName(#c, \"c\")), namedTerm(yName(#d, \"d\")), "
      "ifThenElseTerm(namedTerm(yName(#e, \"e\")), namedTerm(yName(#f, \"f\")), namedTerm(yName(#g, \"g\")))))"}},
    {"list with tail, comprehension and binary", "goal X = [a | T], Y = [A || p(A)], Z = $[1].",
     {"termApplication(namedTerm(yName(#|, \"|\")), [namedTerm(yName(#a, \"a\")), variable(variableName(yName(#t, "
      "\"T\")))])",
      "termApplication(namedTerm(yName(#findall$2, \"findall$2\"))", "literal(binary([literal(integral(\"1\"))]))"}},
    {"finally as a call and as a handler", "goal finally(a, b), try c finally d end try.",
     {"finallyTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\")))",
      "tryCatchTerm(namedTerm(yName(#c, \"c\")), [finallyHandler(namedTerm(yName(#d, \"d\")))])"}},
    {"context keywords are names outside clauses", "class c predicates if : (). end class c",
     {"predicate(yName(#if, \"if\"), [], formula, [], [])"}},
    {"scope name from the root namespace", "class c : \\x end class c",
     {"definedScopeExpr(yScopeExpr(yName(#x, \"x\"), [yName(#\\, \"\\\")], []))"}},
    {"opened namespace", "class c open a\\b\\ end class c",
     {"openedScopes([yScopeExpr(yName(#\\, \"\\\"), [yName(#a, \"a\"), yName(#b, \"b\")], [])])"}},
    {"generic scope and type application", "interface q{@E} predicates p : (list{@E}). end interface q",
     {"yScopeExpr(yName(#q, \"q\"), [], [typeVariableExpression(yName(#e, \"E\"), true)])",
      "typeApplication(typeName(simpleTypeName(yName(#list, \"list\"), [])), "
      "[argument(typeVariableExpression(yName(#e, \"E\"), true), [], noneParameterName)])"}},
    {"list type", "class c domains l = integer*. end class c",
     {"typeApplication(typeName(simpleTypeName(yName(#*, \"*\"), [])), "
      "[argument(typeName(simpleTypeName(yName(#integer, \"integer\"), [])), [], noneParameterName)])"}},
    {"named fact database", "implement c class facts - db f : (). end implement c",
     {"factsSection([ordinaryFact(yName(#f, \"f\"), [], defaultMode, [])], classSectionQualifier, "
      "sectionName(yName(#db, \"db\")))"}},
    {"entry guard and orelse", "implement c clauses e guard g. p :- a orelse b. end implement c",
     {"clauseHead_asGuardDeclaration(yName(#e, \"e\"), namedTerm(yName(#g, \"g\")))",
      "orElseTerm(namedTerm(yName(#a, \"a\")), namedTerm(yName(#b, \"b\")))"}},
};

class GrammarCases : public ::testing::TestWithParam<GrammarCase> {};

TEST_P(GrammarCases, BuildTheExpectedNodes) {
  auto p = testing::parse(std::string_view(GetParam().text));
  EXPECT_TRUE(p.reports.empty()) << p.reports.front();
  for (auto* part : GetParam().parts) EXPECT_NE(p.dump().find(part), std::string::npos) << part << "\nin " << p.dump();
}

INSTANTIATE_TEST_SUITE_P(Parser, GrammarCases, ::testing::ValuesIn(grammarCases));

TEST(ParserRecovery, StrayTokenBetweenSectionsDropsTheSectionsBeforeIt) {
  // A declaration list absorbs a stray token itself; after a directive
  // section only the section list can.
  auto p = testing::parse("class c\n#message \"m\"\n) domains\n  d = integer.\nend class c\n");
  EXPECT_EQ(p.reports.size(), 1u);
  EXPECT_EQ(p.dump().find("directiveInScope"), std::string::npos) << p.dump();
  EXPECT_NE(p.dump().find("domainsSection"), std::string::npos) << p.dump();
}

TEST(ParserRecovery, PropertiesSectionKeepsItsContextAfterAnError) {
  auto p = testing::parse("class c\nproperties\n  p : (.\n  q : integer.\nend class c\n");
  EXPECT_EQ(p.reports.size(), 1u);
  EXPECT_NE(p.dump().find("yPropertyDeclaration(yName(#q"), std::string::npos) << p.dump();
}

TEST(Parser, AGoalWithoutBodyLeavesThePredefinedCursorClean) {
  auto p = testing::parse("goal % nothing\n.", true);
  EXPECT_TRUE(p.reports.empty());
  EXPECT_TRUE(basicTypes::_createPredefinedCursor()->preComments.empty());
}

TEST(Parser, AnExceptionFromTheCallbackPassesThroughAndTheNextParseStartsClean) {
  static auto parser = zrkParserDll::_getZrkParser();
  std::u16string bad = u"goal ~.";
  uint32_t lines = 0;
  EXPECT_THROW(parser->_parse(u"a.zar", u"a.zar", bad.c_str(),
                              [](uint32_t, yTree::cursor*, std::u16string_view, std::u16string_view) {
                                throw Exception(u"test::stop");
                              },
                              false, lines),
               Exception);
  auto p = testing::parse("goal p.");
  EXPECT_TRUE(p.reports.empty());
  EXPECT_NE(p.dump().find("zarnikGoal"), std::string::npos);
}

}  // namespace
}  // namespace zrk

// Terms: conjunctions and disjunctions, control constructs, try-catch,
// anonymous predicates, applications, operators, deprecated built-ins,
// selectors and term contexts.
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/parser/tests/builderFixture.h"
#include "compiler/y2eTranslator/Terms/tests/termsRun.h"
#include "foundation/exception.h"

namespace zrk::compiler::testing {
namespace {

using Case = TermsRun::Case;

class TermCases : public TranslationCases {};
TEST_P(TermCases, TranslateAndReport) { expectCase(); }

INSTANTIATE_TEST_SUITE_P(
    Terms, TermCases,
    ::testing::Values(
        Case{"conjunctionAndDisjunction",
             "p() :- a, b ; c, !.",
             "\nclauses\n    p() :-\n        a and b\n        or c and !.\n",
             {}},
        Case{"ifWithoutElse",
             "p() :- if a then b end if.",
             "\nclauses\n    p() :-\n        if cutScope$(a) then\n            b\n        else\n            succeed\n  "
             "      end if.\n",
             {}},
        Case{"ifWithoutThen",
             "p() :- if a then else c end if.",
             "\nclauses\n    p() :-\n        if cutScope$(a) then\n            succeed\n        else\n            c\n  "
             "      end if.\n",
             {}},
        Case{"foreach",
             "p() :- foreach a do b end foreach.",
             "\nclauses\n    p() :-\n        foreachTerm(cutScope$(a)) {cutScope$(b)}.\n",
             {}},
        Case{"foreachWithoutBody",
             "p() :- foreach a do end foreach.",
             "\nclauses\n    p() :-\n        foreachTerm(cutScope$(a)) {cutScope$(succeed)}.\n",
             {}},
        Case{"orElse",
             "p() :- a orelse b.",
             "\nclauses\n    p() :-\n        cutScope$((\n            a and !\n            or b\n        )).\n",
             {}},
        Case{"tryTwoCatches",
             "p() :- try b catch E do h1 catch _ do h2 end try.",
             "\nclauses\n    p() :-\n        trap(trap(b,E,h1),_,h2).\n",
             {}},
        Case{"tryFinally", "p() :- try b finally f end try.", "\nclauses\n    p() :-\n        finally(b,f).\n", {}},
        Case{"tryFinallyThenCatch",
             "p() :- try b finally f catch E do h end try.",
             "\nclauses\n    p() :-\n        trap(finally(b,f),E,h).\n",
             {}},
        Case{"catchFilterName",
             "p() :- try b catch e do h end try.",
             "\nclauses\n    p() :-\n        trap(b,_,h).\n",
             {"161 3:20 Syntax error: 'named or anonymous variable' is expected"}},
        Case{
            "catchFilterEllipsis",
            "p() :- try b catch ... do h end try.",
            "\nclauses\n    p() :-\n        trap(b,_,h).\n",
            {"279 3:20 Illegal usage of ellipsis", "161 3:20 Syntax error: 'named or anonymous variable' is expected"}},
        Case{"oldFinally",
             "p() :- finally(a, b).",
             "\nclauses\n    p() :-\n        finally(a,b).\n",
             {"303 3:8 Deprecated built-in predicate 'finally/2': use 'try-finally' construction instead"}},
        Case{"trap",
             "p() :- trap(a, E, b).",
             "\nclauses\n    p() :-\n        trap(a, E, b).\n",
             {"303 3:8 Deprecated built-in predicate 'trap/3': use 'try-catch' construction instead"}},
        Case{"findall",
             "p() :- findall(X, a(X), L), L = [].",
             "\nclauses\n    p() :-\n        findall(X, a(X), L),\n        unify L with []().\n",
             {"303 3:8 Deprecated built-in predicate 'findall/3': use list comprehension instead"}},
        Case{"noDeprecationWarning",
             "p(O) :- O:trap(a, E, b), trap(a, b), findall(X, a), L = [X || a(X)].",
             "\nclauses\n    p(O) :-\n        O:trap(a, E, b),\n        trap(a, b),\n        findall(X, a),\n        "
             "unify L with findall$2(X, a(X)).\n",
             {}},
        Case{"unifications",
             "p(X, Y) :- X = Y, X == Y, X > Y, Z = X + Y.",
             "\nclauses\n    p(X, Y) :-\n        unify X with Y,\n        must_unify X with Y,\n        >(X, Y),\n     "
             "   unify Z with +(X, Y).\n",
             {}},
        Case{"assignment",
             "p() :- v := 1, o:w := 2, X := 3.",
             "\nclauses\n    p() :-\n        _ = assertionZ(v(1),  succeed),\n        _ = assertionZ(o:w(2),  "
             "succeed),\n        _ = assertionZ(X(3),  succeed).\n",
             {"161 3:26 Syntax error: 'fact variable or property name' is expected"}},
        Case{"list",
             "p(T) :- T = [1, 2 | T], [] = T.",
             "\nclauses\n    p(T) :-\n        unify T with [1,2|T],\n        unify []() with T.\n",
             {}},
        Case{"qualified", "p(O) :- t::q(O:r), O:s.", "\nclauses\n    p(O) :-\n        t::q(O:r),\n        O:s.\n", {}},
        Case{
            "anonymousPredicates",
            "p() :- F = { (X) = X * 2 }, G = { (X, ...) :- q(X, ...) }, H = { = 42 }, K = { :- succeed }, M = { (X) }.",
            "\nclauses\n    p() :-\n        unify F with {(X) = *(X, 2)},\n        unify G with {(X, ...) :-\n        "
            "q(X, ...)},\n        unify H with { = 42},\n        unify K with { :-\n        succeed},\n        unify M "
            "with {(X)}.\n",
            {}},
        Case{"anonymousPredicateEmpty",
             "p() :- F = { }, G = { () }.",
             "\nclauses\n    p() :-\n        unify F with succeed,\n        unify G with succeed.\n",
             {"150 3:12 Syntax error", "150 3:21 Syntax error"}},
        Case{"typeExpressionTerm",
             "p() :- X = t{integer}, Y = list{A}.",
             "\nclauses\n    p() :-\n        unify X with t{integer},\n        unify Y with list{A}.\n",
             {}}),
    zrk::testing::caseName<Case>);


// A body of 100000 goals and a list of 100000 elements translate without
// deep recursion (the AddressSanitizer build keeps the stack small).
TEST(LongTerms, ConjunctionAndList) {
  constexpr int count = 100000;
  std::string goals = "p() :- a";
  for (int i = 1; i < count; ++i) goals += ", a";
  goals += ".\n";
  std::string list = "q(X) :- X = [0";
  for (int i = 1; i < count; ++i) list += ", " + std::to_string(i % 256);
  list += "].";
  TermsRun run;
  familyList holder;
  y2eTranslator::translateClauseList(run.t, run.clausesOf(goals + list), holder);
  ASSERT_EQ(holder.families.size(), 2u);
  int conjunctions = 0;
  const eTerm* body = holder.families[0].front()->body;
  while (auto* conjunction = body->as<eTerm::andTerm>()) {
    ++conjunctions;
    body = conjunction->first;
  }
  EXPECT_EQ(conjunctions, count - 1);
  auto* unify = holder.families[1].front()->body->as<eTerm::unify>();
  ASSERT_NE(unify, nullptr);
  int cells = 0;
  const eTerm* cell = unify->right;
  while (auto* application = cell->as<eTerm::termApplication>()) {
    if (application->arguments.empty()) break;
    ++cells;
    cell = application->arguments.tail().front();
  }
  EXPECT_EQ(cells, count);
  EXPECT_TRUE(run.findings().empty());
}


// Terms outside clauses: initial values and constant values admit
// anonymous predicates (translated as clauses) but no try-catch and no
// trailing ellipsis; outside every initialiser neither.
struct ContextCase {
  const char* what;
  const char* clause;
  y2eTranslator::termContext context;
  const char* printed;
  Findings findings;
};
void PrintTo(const ContextCase& c, std::ostream* os) { *os << c.what; }

class ContextCases : public ::testing::TestWithParam<ContextCase> {};

TEST_P(ContextCases, TranslateInContext) {
  TermsRun run;
  const ContextCase& c = GetParam();
  const yTree::yClause* clause = run.clausesOf(c.clause).front();
  const eTerm* term = y2eTranslator::translateTerm_inContext(run.t, clause->body, c.context);
  EXPECT_EQ(run.c.translator.context, y2eTranslator::termContext::tc_None);
  EXPECT_EQ(run.term(term), c.printed);
  EXPECT_EQ(run.findings(), c.findings);
}

INSTANTIATE_TEST_SUITE_P(
    Contexts, ContextCases,
    ::testing::Values(
        ContextCase{"anonymousPredicateInConstant",
                    "p() :- X = { (A, ...) :- try q(A, ...) catch _ do r end try }.",
                    y2eTranslator::termContext::tc_ConstantDefinition,
                    "unify X with {(A, ...) :-\ntrap(q(A, ...),_,r)}",
                    {}},
        ContextCase{"anonymousPredicateOutside",
                    "p() :- X = { (A) = A }.",
                    y2eTranslator::termContext::tc_None,
                    "unify X with succeed",
                    {"279 3:12 Illegal usage of anonymous predicate"}},
        ContextCase{"tryInInitialValue",
                    "p() :- try q catch _ do r end try.",
                    y2eTranslator::termContext::tc_FactInitialization,
                    "succeed",
                    {"150 3:8 Syntax error"}},
        ContextCase{"ellipsisInInitialValue",
                    "p() :- q(1, ...).",
                    y2eTranslator::termContext::tc_FactInitialization,
                    "q(1, ...)",
                    {"279 3:13 Illegal usage of ellipsis"}},
        ContextCase{"ellipsisInClause", "p() :- q(1, ...).", y2eTranslator::termContext::tc_Clause, "q(1, ...)", {}}),
    zrk::testing::caseName<ContextCase>);

// The name stem of anonymous predicates is the family's: name, arity,
// e or n for the ellipsis, p or f for the kind; a clause leaves the term
// context tc_None.
TEST(AnonymousPredicateNames, StemOfTheFamily) {
  TermsRun run;
  familyList holder;
  run.c.translator.context = y2eTranslator::termContext::tc_ConstantDefinition;
  y2eTranslator::translateClauseList(run.t, run.clausesOf("sum(X, Y) = { = X } :- Y = 1.\np(X, ...) :- X = { :- q }."),
                                     holder);
  EXPECT_EQ(run.c.translator.context, y2eTranslator::termContext::tc_None);
  ASSERT_EQ(holder.families.size(), 2u);
  auto* first = holder.families[0].front()->result->as<eTerm::anonymousPredicateTerm>();
  auto* second = holder.families[1].front()->body->as<eTerm::unify>()->right->as<eTerm::anonymousPredicateTerm>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(toUtf8Lossy(first->info->predicateName().text()), "sum/2nf");
  EXPECT_EQ(toUtf8Lossy(second->info->predicateName().text()), "p/1ep");
  EXPECT_EQ(run.c.translator.equitantPredicateName, u"p/1ep");
}

// What the grammar does not produce: a try without handlers, a selector
// that is no name.
TEST(HandBuiltTerms, TryWithoutHandlerAndSelector) {
  TermsRun run;
  yTree::testing::BuilderFixture built;
  run.c.translator.context = y2eTranslator::termContext::tc_Clause;
  const eTerm* term =
      y2eTranslator::translateTerm(run.t, built.b.mk_TryCatchTerm(built.at(3, 20), built.named(u"b"), {}));
  EXPECT_EQ(run.term(term), "succeed");
  EXPECT_EQ(run.findings(), Findings{"150 1:3 Syntax error"});
  const yTree::yTerm* qualified =
      built.b.mk_TermQualifiedTerm(built.at(1, 9), built.var(u"O"), built.var(u"M", built.at(5)));
  EXPECT_THROW(y2eTranslator::translateTerm(run.t, qualified), zrk::Exception);
  Findings found = run.findings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].starts_with("98 1:5 Internal error: Expecting a selector: variable(")) << found[0];
}


// "=" and "==" differ only in the must-unify flag; both are user-written.
TEST(Unifications, MustUnifyFlag) {
  TermsRun run;
  const eTerm* body = run.body("p(X, Y) :- X = Y, X == Y.", y2eTranslator::termContext::tc_Clause);
  auto* conjunction = body->as<eTerm::andTerm>();
  ASSERT_NE(conjunction, nullptr);
  auto* plain = conjunction->first->as<eTerm::unify>();
  auto* must = conjunction->second->as<eTerm::unify>();
  ASSERT_TRUE(plain && must);
  EXPECT_FALSE(plain->info->isMustUnify());
  EXPECT_TRUE(must->info->isMustUnify());
  EXPECT_TRUE(plain->info->isUserDefined() && must->info->isUserDefined());
}


// For the development environment the deprecation warnings carry the text
// that replaces the whole call: the warning spans the name, the
// replacement the call.
TEST(DeprecatedBuiltins, ReplacementTexts) {
  TermsRun run;
  run.c.state.options().hxwlisting(u"t.lst");
  familyList holder;
  y2eTranslator::translateClauseList(
      run.t, run.clausesOf("p() :- trap(q(X), E, r(E)), findall(X, q(X), L), finally(q(1), r(2))."), holder);
  run.c.messages.flush();
  const std::vector<Msg>& reported = run.c.messages.collected();
  ASSERT_EQ(reported.size(), 3u);
  struct expected {
    uint32_t column, nameEnd, callEnd;
    const char16_t* text;
  };
  const expected cases[] = {
      {8, 12, 27, u"try\n\tq(X)\ncatch E do\n\tr(E)\nend try"},
      {29, 36, 48, u"L = [ X || q(X) ]"},
      {50, 57, 69, u"try\n\tq(1)\nfinally\n\tr(2)\nend try"},
  };
  for (size_t i = 0; i < 3; ++i) {
    const Msg& m = reported[i];
    EXPECT_EQ(m.code, 303u);
    EXPECT_EQ(m.cursor.start, syntax::packCursor(3, cases[i].column));
    EXPECT_EQ(m.cursor.end, syntax::packCursor(3, cases[i].nameEnd));
    ASSERT_TRUE(m.replacement);
    EXPECT_EQ(m.replacement->cursor.end, syntax::packCursor(3, cases[i].callEnd));
    EXPECT_EQ(toUtf8Lossy(m.replacement->text), toUtf8Lossy(cases[i].text));
  }
}

}  // namespace
}  // namespace zrk::compiler::testing

// Clauses, clause families and monitor entry guards.
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/y2eTranslator/Terms/tests/termsRun.h"

namespace zrk::compiler::testing {
namespace {

using Case = TermsRun::Case;

class ClauseCases : public TranslationCases {};
TEST_P(ClauseCases, TranslateAndReport) { expectCase(); }

INSTANTIATE_TEST_SUITE_P(
    Clauses, ClauseCases,
    ::testing::Values(
        Case{"notGrouped",
             "p(1).\np(2).\nq(1).\np(3).",
             "\nclauses\n    p(1) :-\n        succeed.\n\n    p(2) :-\n        succeed.\n\nclauses\n    q(1) :-\n      "
             "  succeed.\n",
             {"248 6:1 The clauses of the predicate 'p/1' are not grouped together (see 3:1)"}},
        Case{"differentFamilies",
             "p(X).\np(X, Y).\np(X, ...).\np() = 1.\np().",
             "\nclauses\n    p(X) :-\n        succeed.\n\nclauses\n    p(X, Y) :-\n        succeed.\n\nclauses\n    "
             "p(X, ...) :-\n        succeed.\n\nclauses\n    p() = 1 :-\n        succeed.\n\nclauses\n    p() :-\n     "
             "   succeed.\n",
             {}},
        Case{"withoutParentheses",
             "p :- a.\np() :- b.",
             "\nclauses\n    p() :-\n        a.\n\n    p() :-\n        b.\n",
             {"535 3:1 Missed obligatory parentheses when using the nullary function or in the head of the nullary "
              "predicate (fact) 'p'"}},
        Case{"functionAndBody", "f(X) = X + 1 :- X > 0.", "\nclauses\n    f(X) = +(X, 1) :-\n        >(X, 0).\n", {}},
        Case{"guard",
             "e guard g.\ne(X) :- q(X).\ne(1).",
             "\nclauses\n    e guard g.\n\n    e(X) :-\n        q(X).\n\n    e(1) :-\n        succeed.\n",
             {}},
        Case{"guardAnonymous",
             "e guard { :- a }.\ne().",
             "\nclauses\n    e guard { :-\n    a}.\n\n    e() :-\n        succeed.\n",
             {}},
        Case{"twoGuards",
             "e guard g.\nf guard h.\ne().",
             "\nclauses\n    f guard h.\n\n    e() :-\n        succeed.\n",
             {"180 3:1 Unexpected guard declaration 'e' (it should be placed immediately before the monitor entry "
              "clause(s)) (see 4:1)"}},
        Case{"guardSplitsFamily",
             "e(1).\ne guard g.\ne(2).\nf().",
             "\nclauses\n    e(1) :-\n        succeed.\n\nclauses\n    e guard g.\n\n    f() :-\n        succeed.\n",
             {"248 5:1 The clauses of the predicate 'e/1' are not grouped together (see 3:1)"}},
        Case{"guardLast",
             "e().\ne guard g.",
             "\nclauses\n    e() :-\n        succeed.\n",
             {"180 4:1 Unexpected guard declaration 'e' (it should be placed immediately before the monitor entry "
              "clause(s))"}},
        Case{"illegalGuard",
             "e guard g(1).\ne().\nf().",
             "\nclauses\n    e() :-\n        succeed.\n\nclauses\n    f() :-\n        succeed.\n",
             {"181 3:9 Illegal monitor entry guard definition (it should be a lower case identifier or a nullary "
              "anonymous predicate)"}}),
    zrk::testing::caseName<Case>);


// A guard left pending at the end of a section is reported once and
// dropped: the next section's first family gets no guard, and its end
// reports nothing again.
TEST(PendingGuard, ClearedAtTheEndOfTheSection) {
  TermsRun run;
  familyList first;
  y2eTranslator::translateClauseList(run.t, run.clausesOf("e().\ne guard g."), first);
  EXPECT_EQ(run.c.translator.currentEntryGuard_Y, nullptr);
  familyList second;
  y2eTranslator::translateClauseList(run.t, run.clausesOf("f()."), second);
  ASSERT_EQ(second.families.size(), 1u);
  EXPECT_FALSE(second.families[0].front()->info->entryGuardInfoOpt());
  EXPECT_EQ(run.findings(),
            Findings{"180 4:1 Unexpected guard declaration 'e' (it should be placed immediately before the monitor "
                     "entry clause(s))"});
}

}  // namespace
}  // namespace zrk::compiler::testing

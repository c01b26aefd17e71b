// The translator's state: its reset, the term-context tests and the
// conversion of syntax terms to text.
#include <gtest/gtest.h>

#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "foundation/exception.h"

namespace zrk::compiler::testing {
namespace {

// The goal bodies of a parsed source, in order.
std::vector<const yTree::yTerm*> goalBodies(const yTree::ySyntaxTree* tree) {
  std::vector<const yTree::yTerm*> bodies;
  for (const yTree::yUnit* unit : tree->units)
    if (auto* goal = unit->as<yTree::yUnit::zarnikGoal>()) bodies.push_back(goal->body);
  return bodies;
}

TEST(TranslatorState, OptionsAreASingleFactWithoutValueUntilInitiated) {
  y2eTranslatorState state;
  EXPECT_ANY_THROW(state.options());
}

TEST(TranslatorState, InitiateDataResetsEverythingButThePrinter) {
  CheckerRun run;
  y2eTranslatorState& state = run.c.translator;
  state.goalCursor = syntax::cursor{};
  state.binincludeResultHash.emplace_back(u"a.bin", nullptr);
  state.context = y2eTranslator::termContext::tc_Clause;
  state.classFactFunctor_nd.push_back(nullptr);
  state.firstObjectFactFunctorCursor_det = syntax::cursor{};
  state.equitantPredicateName = u"p";
  state.currentEntryGuard_Y = reinterpret_cast<const yTree::yClause*>(&state);
  state.initiate_data(run.c.state.options(), {});
  EXPECT_FALSE(state.goalCursor);
  EXPECT_TRUE(state.binincludeResultHash.empty());
  EXPECT_EQ(state.context, y2eTranslator::termContext::tc_None);
  EXPECT_EQ(&state.options(), &run.c.state.options());
  EXPECT_TRUE(state.classFactFunctor_nd.empty());
  EXPECT_FALSE(state.firstObjectFactFunctorCursor_det);
  EXPECT_TRUE(state.equitantPredicateName.empty());
  EXPECT_EQ(state.currentEntryGuard_Y, nullptr);
}

TEST(TranslatorState, ContextTests) {
  struct row {
    y2eTranslator::termContext context;
    bool insideClause;
    bool anonymousPredicateOK;
  };
  for (row r : {row{y2eTranslator::termContext::tc_None, false, false}, row{y2eTranslator::termContext::tc_Clause, true, true},
                row{y2eTranslator::termContext::tc_FactInitialization, false, true},
                row{y2eTranslator::termContext::tc_ConstantDefinition, false, true}}) {
    y2eTranslatorState state;
    state.context = r.context;
    EXPECT_EQ(state.isInsideClause(), r.insideClause) << static_cast<int>(r.context);
    EXPECT_EQ(state.isContextOK_anonymousPredicate(), r.anonymousPredicateOK) << static_cast<int>(r.context);
  }
}

TEST(TranslatorState, ContextScopePutsThePreviousContextBack) {
  y2eTranslatorState state;
  state.context = y2eTranslator::termContext::tc_FactInitialization;
  {
    termContextScope inClause(state, y2eTranslator::termContext::tc_Clause);
    EXPECT_EQ(state.context, y2eTranslator::termContext::tc_Clause);
  }
  EXPECT_EQ(state.context, y2eTranslator::termContext::tc_FactInitialization);
}

TEST(TranslatorState, EachConversionGivesOnlyItsOwnText) {
  CheckerRun run;
  auto bodies = goalBodies(run.parse("goal\n  p(a, \"b\").\ngoal\n  X = [1, 2 | T], q(X).\n"));
  ASSERT_EQ(bodies.size(), 2u);
  y2eTranslatorState& state = run.c.translator;
  EXPECT_EQ(state.yTerm2string(bodies[0]), u"p(a, \"b\")");
  EXPECT_EQ(state.yTerm2string(bodies[1]), u"X = [1, 2 | T],\nq(X)");
  EXPECT_EQ(state.yTerm2string(bodies[0]), u"p(a, \"b\")");
}

TEST(TranslatorState, CloseBeforeAnyConversionAndConversionAfterClose) {
  CheckerRun run;
  auto bodies = goalBodies(run.parse("goal\n  p(1).\n"));
  y2eTranslatorState& state = run.c.translator;
  state.close();
  EXPECT_EQ(state.yTerm2string(bodies[0]), u"p(1)");
  state.close();
  EXPECT_EQ(state.yTerm2string(bodies[0]), u"p(1)");
}

}  // namespace
}  // namespace zrk::compiler::testing

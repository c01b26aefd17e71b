// The term rewriter with a state: the state goes left to right through
// every rewrite, conjunctions, disjunctions and if-then-else terms are
// built with the folding constructors, case matches and an arrow type's
// result go through the object, chains take constant stack.
#include "compiler/eTree/Tools/eTermRewriter_state.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"

#include <tuple>

namespace zrk::compiler::testing {
namespace {

// Numbers the integral constants in visiting order (the state is the next
// number) and rewrites each into its number.
class numberConstants : public eTermRewriter_stateSupport<uint64_t> {
 public:
  using eTermRewriter_stateSupport::eTermRewriter_stateSupport;
  int matches = 0;
  int resultTypes = 0;

 private:
  const eTerm* visit_constant(eTermInfo* info, const eLiteral* literal, uint64_t& state) override {
    if (!literal->as<eLiteral::integral>()) return default_visit_constant(info, literal, state);
    return eTree::make<eTerm::constant>(
        context(), info, eTree::make<eLiteral::integral>(context(), basicTypes::compileTimeInt_ex{state++, false}));
  }
  const eMatch* visit_eMatch(const eMatch* match, uint64_t& state) override {
    ++matches;
    return default_visit_eMatch(match, state);
  }
  const eTypeExpression* visit_type(const eTypeExpression* type, uint64_t& state) override {
    ++resultTypes;
    return default_visit_type(type, state);
  }
};

// Rewrites every call into noTerm.
class dropCalls : public eTermRewriter_stateSupport<int> {
 public:
  using eTermRewriter_stateSupport::eTermRewriter_stateSupport;

 private:
  const eTerm* visit_termApplication(eApplicationInfo*, const eTerm*, List<const eTerm*>, int& state) override {
    ++state;
    return eTree::noTerm();
  }
};

class eTermRewriterStateTest : public eToolsTest {
 protected:
  eFormulaInfo* formula() { return eFormulaInfo::_new(ctx, at(1, 1)); }
  static uint64_t value(const eTerm* term) {
    return term->as<E::constant>()->literal->as<eLiteral::integral>()->value.value;
  }
};

TEST_F(eTermRewriterStateTest, TheStateGoesLeftToRightAcrossBranches) {
  // (1 ; 1), if 1 then 1 else 1, [1, 1]: numbered 10 to 16 in this order.
  auto* p = named(u"p", predicate(u"p"));
  auto* term = andTerm(make<E::orTerm>(ctx, formula(), integral(1), integral(1)),
                       andTerm(make<E::ifThenElseTerm>(ctx, formula(), integral(1), integral(1), integral(1)),
                               call(p, {integral(1), integral(1)})));
  numberConstants rewriter(ctx);
  uint64_t state = 10;
  auto* result = rewriter.self().visit_eTerm(term, state)->as<E::andTerm>();
  EXPECT_EQ(state, 17u);
  ASSERT_TRUE(result);
  auto* either = result->first->as<E::orTerm>();
  EXPECT_EQ(value(either->first), 10u);
  EXPECT_EQ(value(either->second), 11u);
  auto* rest = result->second->as<E::andTerm>();
  auto* choice = rest->first->as<E::ifThenElseTerm>();
  EXPECT_EQ(value(choice->condition), 12u);
  EXPECT_EQ(value(choice->then), 13u);
  EXPECT_EQ(value(choice->else_), 14u);
  auto arguments = rest->second->as<E::termApplication>()->arguments;
  EXPECT_EQ(value(arguments.front()), 15u);
  EXPECT_EQ(value(arguments.tail().front()), 16u);
}

TEST_F(eTermRewriterStateTest, ANoStateRewriteIsAnEqualCopyButChainsGetNewInformation) {
  auto* x = locationTerm(variable(u"X"));
  auto* fact = make<E::factOperation>(ctx, eTermInfo::_new(ctx, at(1, 1)), call(named(u"f"), {x}),
                                      make<eFactLocation::location>(ctx, variable(u"F")), succeed(),
                                      eFactOperationKind::assertionZ);
  eTermRewriter_stateSupport<noState> rewriter(ctx);
  noState state;
  const eTerm* copy = rewriter.self().visit_eTerm(fact, state);
  EXPECT_NE(copy, fact);
  EXPECT_TRUE(eTree::equalValues(copy, fact));

  // The folding constructors make each chain node a new formula
  // information from the input's.
  auto* left = unify(x, integral(1));
  const eTerm* chains[] = {andTerm(left, cut()), make<E::orTerm>(ctx, formula(), left, cut())};
  for (auto* chain : chains) {
    const eTerm* rewritten = rewriter.self().visit_eTerm(chain, state);
    ASSERT_EQ(rewritten->kind, chain->kind);
    auto operands = [](const eTerm* t) {
      if (auto* a = t->as<E::andTerm>()) return std::tuple(a->info, a->first, a->second);
      auto* o = t->as<E::orTerm>();
      return std::tuple(o->info, o->first, o->second);
    };
    auto [info, first, second] = operands(rewritten);
    auto [info0, first0, second0] = operands(chain);
    EXPECT_NE(info, info0);
    EXPECT_EQ(info->getCursor().where, info0->getCursor().where);
    EXPECT_TRUE(eTree::equalValues(first, first0));
    EXPECT_TRUE(eTree::equalValues(second, second0));
  }
  // An if-then-else whose condition is succeed is its then-part.
  auto* then = unify(x, integral(2));
  auto* folded = rewriter.self().visit_eTerm(make<E::ifThenElseTerm>(ctx, formula(), succeed(), then, fail()), state);
  EXPECT_TRUE(eTree::equalValues(folded, then));
}

TEST_F(eTermRewriterStateTest, AConjunctionWhoseOperandVanishesIsWhatMkAndTermGives) {
  auto* q = unify(locationTerm(variable(u"X")), integral(1));
  dropCalls rewriter(ctx);
  int calls = 0;
  const eTerm* result = rewriter.self().visit_eTerm(andTerm(call(named(u"p"), {}), q), calls);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(result->as<E::unify>()) << text(eTree::text(result));
  result = rewriter.self().visit_eTerm(make<E::orTerm>(ctx, formula(), call(named(u"p"), {}), q), calls);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(result->as<E::unify>()) << text(eTree::text(result));
}

TEST_F(eTermRewriterStateTest, CaseMatchesAndAnArrowResultGoThroughTheObject) {
  auto* location = variable(u"X");
  auto cases = eTree::makeList<const eCaseMatch*>(
      ctx, {make<eCaseMatch>(ctx, make<eMatch::matchLiteral>(ctx, make<eLiteral::integral>(
                                                                    ctx, basicTypes::compileTimeInt_ex{1, false})),
                             integral(1))});
  numberConstants rewriter(ctx);
  uint64_t state = 0;
  rewriter.self().visit_eTerm(make<E::commonCase>(ctx, eBaseInfo::_new(ctx, at(1, 1)), location, cases, integral(1)),
                              state);
  EXPECT_EQ(rewriter.matches, 1);
  EXPECT_EQ(state, 2u);

  auto* arrow = make<T::arrowType>(
      ctx, eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_determ, CallingConvention::cc_zarnik, 1),
      eTypeExpressionList::_fixed(ctx, eTree::makeList(ctx, {integer()})), make<eEllipsisType::noEllipsis>(ctx),
      integer(), make<eFlowPattern::flowPattern>(ctx, List<const eFlow*>{}));
  rewriter.self().visit_type(arrow, state);
  EXPECT_EQ(rewriter.resultTypes, 2) << "the arrow type, then its result type";
}

TEST_F(eTermRewriterStateTest, ASharedTermIsRewrittenOnceAndASkippedReferenceKeepsTheState) {
  auto* shared = eTools::mk_termReference(ctx, integral(1));
  auto* info = shared->as<E::termReference>()->info;
  numberConstants rewriter(ctx);
  uint64_t state = 5;
  rewriter.self().visit_eTerm(andTerm(shared, make<E::termReference>(ctx, info)), state);
  EXPECT_EQ(state, 6u);
  EXPECT_EQ(value(info->term()), 5u);
}

TEST_F(eTermRewriterStateTest, TheDefaultFactLocationRewriteKeepsNoLocation) {
  eTermRewriter_stateSupport<noState> rewriter(ctx);
  noState state;
  auto* none = make<eFactLocation::noLocation>(ctx);
  EXPECT_EQ(rewriter.self().visit_eFactLocation(none, state), none);
  auto* at = make<eFactLocation::location>(ctx, variable(u"F"));
  auto* copy = rewriter.self().visit_eFactLocation(at, state);
  EXPECT_NE(copy, at);
  EXPECT_EQ(copy->as<eFactLocation::location>()->value, at->value);
}

TEST_F(eTermRewriterStateTest, LongChainsAndListsTakeConstantStack) {
  constexpr int length = 30000;
  const eTerm* body = integral(1);
  ListBuilder arguments(ctx.arena());
  for (int i = 0; i < length; ++i) {
    body = make<E::andTerm>(ctx, formula(), integral(1), make<E::orTerm>(ctx, formula(), integral(1), body));
    arguments.append(integral(1));
  }
  numberConstants rewriter(ctx);
  uint64_t state = 0;
  rewriter.self().visit_eTerm(body, state);
  EXPECT_EQ(state, uint64_t(2 * length + 1));
  auto* longCall = make<E::termApplication>(ctx, eApplicationInfo::_new(ctx, at(1, 1)), named(u"f"),
                                            arguments.list<const eTerm*>());
  auto rewritten = rewriter.self().visit_eTerm(longCall, state)->as<E::termApplication>()->arguments;
  EXPECT_EQ(rewritten.size(), std::size_t(length));
  EXPECT_EQ(state, uint64_t(3 * length + 1));
}

}  // namespace
}  // namespace zrk::compiler::testing

// Term, location and member queries; member kinds and origins; constants;
// cut modes; side effects.
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/bindingsAndSideEffects.h"
#include "compiler/eTree/Tools/constantValues.h"
#include "compiler/eTree/Tools/cutModeQueries.h"
#include "compiler/eTree/Tools/memberKinds.h"
#include "compiler/eTree/Tools/termQueries.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

TEST_F(eToolsTest, SplitAndTermKeepsSourceOrder) {
  auto* a = integral(1);
  auto* b = integral(2);
  auto* c = integral(3);
  auto split = eTools::splitAndTerm(ctx, andTerm(andTerm(a, b), c));
  EXPECT_EQ(std::vector<const eTerm*>(split.begin(), split.end()), (std::vector<const eTerm*>{a, b, c}));
  auto viaReference = eTools::splitAndTerm(ctx, eTools::mk_termReference(ctx, andTerm(a, b)));
  EXPECT_EQ(viaReference.size(), 2u);
}

TEST_F(eToolsTest, PairsOfAMemberList) {
  auto* a = predicate(u"a");
  auto* b = predicate(u"b");
  auto* c = predicate(u"c");
  auto pairs = eTools::pair_nd(eTree::makeList(ctx, {a, b, c}));
  using P = std::pair<const eMemberDeclaration*, const eMemberDeclaration*>;
  EXPECT_EQ(pairs, (std::vector<P>{{a, b}, {a, c}, {b, c}}));
  EXPECT_TRUE(eTools::pair_nd(eTree::makeList(ctx, {a})).empty());
  EXPECT_TRUE(eTools::pair_nd({}).empty());
}

TEST_F(eToolsTest, ConstantValuesFollowNamedConstantsAndMarkThemUsed) {
  auto* second = constant(u"second", integral(42));
  auto* first = constant(u"first", named(u"second", second));
  auto* literal = eTools::tryGetConstantValue_eTerm(named(u"first", first));
  ASSERT_TRUE(literal);
  EXPECT_EQ(literal->as<eLiteral::integral>()->value.value, 42u);
  EXPECT_EQ(eTools::getMemberInfo(first)->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_EQ(eTools::getMemberInfo(second)->_getUsed(), eMemberInfo::isUsedState::usedState);
  EXPECT_FALSE(eTools::tryGetConstantValue_eTerm(named(u"p", predicate(u"p"))));
  EXPECT_TRUE(eTools::isZero_eLiteral(make<eLiteral::float_>(ctx, -0.0)));
  EXPECT_FALSE(eTools::isZero_eLiteral(make<eLiteral::string>(ctx, u"")));
  EXPECT_TRUE(eTools::isZero_eTerm(integral(0)));
}

TEST_F(eToolsTest, CutModeQueries) {
  auto* term = call(named(u"p", predicate(u"p")), {});
  auto* info = term->as<E::termApplication>()->info;
  info->setCutMode(cutMode::mode{});
  EXPECT_TRUE(eTools::isTermErroneous(term));
  cutMode::mode afterCut;
  afterCut.succeedPostCut = at(1, 1);
  auto* other = call(named(u"q", predicate(u"q")), {});
  other->as<E::termApplication>()->info->setCutMode(afterCut);
  EXPECT_TRUE(eTools::canSucceedAfterCut_eTerm(other));
  EXPECT_FALSE(eTools::canFail_eTerm(other));
  EXPECT_FALSE(eTools::canLeaveBackTrackPoint_eTerm(other));
  EXPECT_TRUE(eTools::canSucceed_cutMode(afterCut));
  // Without a cached mode the stand-in answers the most general one.
  EXPECT_TRUE(eTools::canFail_eTerm(fail()));
  EXPECT_TRUE(eTools::canLeaveBackTrackPoint_eTerm(fail()));
}

TEST_F(eToolsTest, SideEffects) {
  auto* functorInfo = eFunctorInfo::_new(ctx, at(1, 1), 1, intern(u"f"), u"f", testScope, eTree::noTypeExpression());
  auto* f = make<M::functor>(ctx, functorInfo);
  auto* p = predicate(u"p");
  auto* x = locationTerm(variable(u"X"));
  auto* compound = call(named(u"f", f), {integral(1)});
  EXPECT_TRUE(eTools::noSideEffects(ctx, unify(x, compound)));
  EXPECT_FALSE(eTools::noSideEffects(ctx, unify(x, call(named(u"f", f), {call(named(u"p", p), {})}))));
  EXPECT_FALSE(eTools::noSideEffects(ctx, cut()));
  EXPECT_FALSE(eTools::noSideEffects(ctx, named(u"prop", member<ePropertyInfo, M::property>(u"prop"))));
  EXPECT_TRUE(eTools::noSideEffects(ctx, named(u"c", constant(u"c", integral(1)))));

  EXPECT_FALSE(eTools::boundValueHasSideEffect(ctx, andTerm(unify(x, x), succeed())));
  EXPECT_TRUE(eTools::boundValueHasSideEffect(ctx, andTerm(unify(x, x), unify(x, x))));
  auto* c = constant(u"c", integral(1));
  EXPECT_TRUE(eTools::boundValueHasSideEffect(ctx, call(named(u"c", c), {integral(1), call(named(u"p", p), {})})));
  EXPECT_TRUE(eTools::bindingValueCanBeOmitted(ctx, integer(), call(named(u"p", p), {})));
  EXPECT_FALSE(eTools::bindingValueCanBeOmitted(ctx, real(), call(named(u"p", p), {})));
}

TEST_F(eToolsTest, LocationsThatNeedNoBinding) {
  auto* clause = eClauseInfo::_new(ctx, at(1, 1));
  auto user = variableInfo::_newUserVariable(ctx, at(1, 1), intern(u"u"), u"U", *clause);
  auto internal = variableInfo::_new(ctx, at(1, 1), intern(u"i"), u"I", *clause);
  user->isUnusedVariable(true);
  internal->isUnusedVariable(true);
  auto occurrence = [&](variableInfo* record) {
    auto* location = variable(record->originalName());
    eTools::getEVariableInfo(location)->setVariableInfo(record);
    return location;
  };
  EXPECT_TRUE(eTools::locationDoesNotRequireBinding(ctx, occurrence(user)));
  EXPECT_TRUE(eTools::locationDoesNotRequireBinding(ctx, occurrence(internal)));
  EXPECT_TRUE(eTools::is_VariableLocation(ellipsisLocation()));
  EXPECT_FALSE(eTools::is_VariableLocation(make<eLocation::argument>(ctx, eVariableInfo::_new(ctx, at(1, 1)), 1)));
  useOptions(u"/DEBUG:FULL");
  EXPECT_FALSE(eTools::locationDoesNotRequireBinding(ctx, occurrence(user)));
  EXPECT_TRUE(eTools::locationDoesNotRequireBinding(ctx, occurrence(internal)));
}

TEST_F(eToolsTest, PredicatesFromCopies) {
  auto* original = newInfo<ePredicateInfo>(at(1, 1), u"p");
  auto* copy = newInfo<ePredicateInfo>(at(1, 1), u"p");
  auto* copyOfCopy = newInfo<ePredicateInfo>(at(1, 1), u"p");
  copy->setPredicatesFromOriginalInfo(*original);
  copyOfCopy->setPredicatesFromOriginalInfo(*copy);
  auto* unrelated = newInfo<ePredicateInfo>(at(1, 1), u"q");
  EXPECT_EQ(eTools::getOriginalPredicateFrom(*copyOfCopy), original);
  EXPECT_FALSE(eTools::arePredicatesFromClones_PredInfo(*original, *original));
  EXPECT_TRUE(eTools::arePredicatesFromClones_PredInfo(*copy, *copy));
  auto candidate = [&](ePredicateInfo* info) {
    return make<declSubst>(ctx, make<M::predicate>(ctx, info), typeSubstitution::null(ctx));
  };
  auto* x = candidate(unrelated);
  auto* y = candidate(copy);
  auto kept = eTools::cutOffPredicatesFrom(ctx, eTree::makeList(ctx, {x, y, candidate(copyOfCopy)}));
  EXPECT_EQ(std::vector<const declSubst*>(kept.begin(), kept.end()), (std::vector<const declSubst*>{x, y}));
  auto* constructor = make<M::constructor>(ctx, copy);
  EXPECT_EQ(eTools::getPFOriginalInfo(constructor), copy) << "a constructor's own information";
  EXPECT_FALSE(eTools::is_WrapConstructor(constructor));
}

TEST_F(eToolsTest, ListCellsAndDereferencing) {
  auto* cons = call(named(u"|"), {integral(1), integral(2)});
  auto cell = eTools::isConsCell(cons);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(eTools::isConsCell(call(named(u"|"), {integral(1)})));
  EXPECT_TRUE(eTools::isNilCell(call(named(u"[]"), {})));
  EXPECT_FALSE(eTools::isNilCell(call(named(u"[]"), {integral(1)})));
  auto* x = variable(u"X");
  EXPECT_EQ(eTools::getBaseLocationFromFunctorComponent(x), x);
  EXPECT_FALSE(eTools::tryGetFunctorComponentBaseLocation(x));
  EXPECT_EQ(eTools::getDereferencedTerm(eTools::mk_termReference(ctx, cons)), cons);
}

}  // namespace
}  // namespace zrk::compiler::testing

// The accessors behind terms and locations, and those of members.
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

TEST_F(eToolsTest, TermsWithoutTermInformationHaveNoType) {
  auto* none = eTree::noTypeExpression();
  EXPECT_EQ(eTools::getType(ctx, unify(integral(1), integral(2))), none);
  EXPECT_EQ(eTools::getType(ctx, fail()), none);
  EXPECT_EQ(eTools::getType(ctx, andTerm(succeed(), succeed())), none) << "a formula carries no type";
  EXPECT_FALSE(eTools::tryGetTermInfo(fail()));
}

TEST_F(eToolsTest, MustGetTermInfoNamesTheTerm) {
  std::u16string error = internalErrorOf([&] { eTools::mustGetTermInfo(ctx, fail()); });
  EXPECT_TRUE(error.starts_with(u"Internal error: eTools::mustGetTermInfo: Cannot receive term info from term '"))
      << text(error);
}

TEST_F(eToolsTest, ATypeTermHasTheTypeLibraryType) {
  auto* integerType = integer();
  auto* term = make<E::typeExpressionTerm>(ctx, eBaseInfo::_new(ctx, at(1, 1)), integerType);
  auto* type = eTools::getType(ctx, term);
  ASSERT_TRUE(type->as<T::typeLibType>());
  EXPECT_EQ(type->as<T::typeLibType>()->type, integerType);
  EXPECT_TRUE(eTree::equalValues(eTools::getContextType(ctx, term), type));
}

TEST_F(eToolsTest, TermInformationIsFoundThroughReferences) {
  auto* conjunction = andTerm(succeed(), succeed());
  auto* reference = eTools::mk_termReference(ctx, eTools::mk_termReference(ctx, conjunction));
  EXPECT_EQ(eTools::tryGetTermInfo(reference), conjunction->as<E::andTerm>()->info);
  auto* binding = make<E::bind>(ctx, eBaseInfo::_new(ctx, at(1, 1)), variable(u"X"), integral(1));
  EXPECT_FALSE(eTools::tryGetTermInfo(eTools::mk_termReference(ctx, binding)));
}

TEST_F(eToolsTest, TheContextTypeIsMadeOnlyOnDemand) {
  auto* term = integral(3);
  EXPECT_FALSE(eTools::tryGetContextTypeIffExists(ctx, term));
  eTools::resetContextType(term, integer());
  EXPECT_TRUE(eTools::tryGetContextTypeIffExists(ctx, term));
  EXPECT_EQ(eTools::tryGetContextTypeIffExists(ctx, unify(term, term)), nullptr);
}

TEST_F(eToolsTest, TheMemberOfANameIsFoundThroughBoxes) {
  auto* p = predicate(u"p");
  auto* boxed = make<E::box>(ctx, eTermInfo::_new(ctx, at(1, 1)),
                             make<E::unbox>(ctx, eTermInfo::_new(ctx, at(1, 1)), named(u"p", p)));
  EXPECT_EQ(eTools::tryGetMemberDeclaration_eTerm(boxed), p);
  EXPECT_FALSE(eTools::tryGetMemberDeclaration_eTerm(named(u"q")));
  EXPECT_FALSE(eTools::tryGetMemberDeclaration_eTerm(integral(1)));
}

TEST_F(eToolsTest, ASelectorWithOneCandidateDenotesIt) {
  auto* p = predicate(u"p");
  auto* q = predicate(u"q");
  auto* s = selector(u"p");
  auto candidate = [&](const eMemberDeclaration* m) { return make<declSubst>(ctx, m, typeSubstitution::null(ctx)); };
  s->info->declSubstList(eTree::makeList(ctx, {candidate(p)}));
  EXPECT_EQ(eTools::tryGetMemberFromSelector(s), p);
  s->info->declSubstList(eTree::makeList(ctx, {candidate(p), candidate(q)}));
  EXPECT_FALSE(eTools::tryGetMemberFromSelector(s));
}

TEST_F(eToolsTest, MemberAccessorsByKind) {
  auto* p = predicate(u"p");
  auto* property = member<ePropertyInfo, M::property>(u"prop");
  auto* factVariable = member<eFactInfo, M::factVariable>(u"v");
  auto* c = constant(u"c", integral(1));
  EXPECT_TRUE(eTools::tryGetPredicateOrPropertyPredicateInfo(property));
  EXPECT_FALSE(eTools::tryGetPredicateInfo(property));
  EXPECT_FALSE(eTools::tryGetPredicateInfo(factVariable));
  EXPECT_TRUE(eTools::tryGetFactInfo(factVariable));
  EXPECT_FALSE(eTools::memberCanBeCalled(factVariable));
  EXPECT_TRUE(eTools::memberCanBeCalled(p));
  EXPECT_TRUE(eTools::memberCanBeCalled(property));
  EXPECT_FALSE(eTools::memberCanBeCalled(c));
  EXPECT_EQ(eTools::getConstantInfo(ctx, c), c->as<M::constant>()->info);
  EXPECT_EQ(eTools::getMemberNameName(c), intern(u"c"));
  struct {
    std::function<void()> call;
    std::u16string_view expected;
  } errors[] = {
      {[&] { eTools::getFunctorInfo(ctx, p); }, u"Internal error: Functor expected. Arg: "},
      {[&] { eTools::getFactInfo(ctx, p); }, u"Internal error: getFactInfo: Fact expected. Arg: "},
      {[&] { eTools::getPredicateInfo(ctx, c); }, u"Internal error: Predicate expected: "},
      {[&] { eTools::getPredicateOrPropertyPredicateInfo(ctx, c); },
       u"Internal error: getPredicateOrPropertyPredicateInfo: Predicate or property expected: "},
      {[&] { eTools::getDomainInfo(ctx, c); }, u"Internal error: Domain expected: "},
      {[&] { eTools::getReservedTermInfo(ctx, c); }, u"Internal error: Reserved term expected: '"},
      {[&] { eTools::getPropertyInfo(ctx, c); }, u"Internal error: Property declaration expected: '"},
      {[&] { eTools::getConstantInfo(ctx, p); }, u"Internal error: Constant declaration expected: '"},
  };
  for (auto& e : errors) {
    std::u16string error = internalErrorOf(e.call);
    EXPECT_TRUE(error.starts_with(e.expected)) << text(error);
  }
}

TEST_F(eToolsTest, AWritablePropertyHasItsPredicateTypeWhenAssigned) {
  auto* property = make<M::property>(
      ctx, ePropertyInfo::_new(ctx, at(1, 1), intern(u"prop"), u"prop", testScope, integer(),
                               make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1))), eMemberKind::objectMember));
  auto* use = eNamedTermInfo::_new(ctx, at(1, 1));
  use->isFactVariableOrPropertyAssign(true);
  auto* info = property->as<M::property>()->info;
  ASSERT_FALSE(info->isReadOnly());
  EXPECT_EQ(eTools::getMemberType_forInstance(use, property), info->_getPredicateArrowType());
  EXPECT_EQ(eTools::getActualMemberType(property), info->_getPredicateArrowType());
}

TEST_F(eToolsTest, ResolutionsAndClauseFamilies) {
  auto* predicateResolution = make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at(1, 1)), intern(u"p"), u"p",
                                                         make<ePredicateResolutionProperties::noPredicateResolutionProperties>(ctx));
  auto* external = make<eResolution::externalPredicateResolution>(ctx, predicateResolution);
  EXPECT_TRUE(eTools::isExternalPredicateResolution(external));
  EXPECT_EQ(eTools::tryGetPredicateResolution(external), predicateResolution);
  EXPECT_FALSE(eTools::tryGetFirstClauseFromFamily({}));
}

}  // namespace
}  // namespace zrk::compiler::testing

// The cursors of tree items.
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/tests/eTreeFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace eTools;

TEST_F(eTreeTest, ItemsWithoutAPositionHaveThePredefinedCursor) {
  EXPECT_TRUE(isPredefined(getCursor_eTerm(eTree::noTerm())));
  EXPECT_TRUE(isPredefined(getCursor_eClauseFamily({})));
  EXPECT_TRUE(isPredefined(getCursor_eNamespace({})));
  auto* integerType = integer();  // named at 2:1
  EXPECT_EQ(getCursor_eTypeExpression(integerType).where, at(2, 1).where);
  EXPECT_TRUE(isPredefined(getCursor_eTypeExpression(make<T::boxType>(ctx, integerType))));
  EXPECT_TRUE(isPredefined(getCursor_eTypeExpression(make<T::typeLibType>(ctx, integerType))));
  EXPECT_TRUE(isPredefined(getCursor_eTypeExpression(eTools::mk_eTypeMetaVariable(ctx, u"T").type)));
  EXPECT_TRUE(isPredefined(getCursor_eTypeExpression(eTree::noTypeExpression())));
  EXPECT_EQ(getCursor_eTypeExpression(make<T::formallyNamedType>(ctx, integerType, u"X")).where, at(2, 1).where);
  EXPECT_FALSE(tryGetBaseInfo_eTypeExpression(make<T::boxType>(ctx, integerType)));
}

TEST_F(eTreeTest, AReferenceHasTheReferencedTermsCursor) {
  auto* reference = eTools::mk_termReference(ctx, integral(7, 7));
  auto* referenceOfReference = eTools::mk_termReference(ctx, reference);
  EXPECT_EQ(getCursor_eTerm(reference).where, at(7, 1).where);
  EXPECT_EQ(getCursor_eTerm(referenceOfReference).where, at(7, 1).where);
}

TEST_F(eTreeTest, ACompoundTypeHasItsFirstFunctorsPosition) {
  auto functor = [&](uint32_t line) -> const eMemberDeclaration* {
    return make<eMemberDeclaration::functor>(ctx, newInfo<eFunctorInfo>(at(line, 1), u"f"));
  };
  auto* compound = make<T::compoundType>(ctx, eTree::makeList(ctx, {functor(8), functor(9)}), eTree::noTerm());
  EXPECT_EQ(getCursor_eTypeExpression(compound).where, at(8, 1).where);
  EXPECT_TRUE(isPredefined(
      getCursor_eTypeExpression(make<T::compoundType>(ctx, List<const eMemberDeclaration*>(), eTree::noTerm()))));
}

TEST_F(eTreeTest, AFlowPatternSpansItsFlows) {
  auto flow = [&](bool input, uint32_t column) -> const eFlow* {
    auto* info = eFlowInfo::_new(ctx, at(4, column, column + 1));
    if (input) return make<eFlow::input>(ctx, info);
    return make<eFlow::output>(ctx, info);
  };
  auto* pattern = make<eFlowPattern::flowPattern>(ctx, eTree::makeList(ctx, {flow(true, 2), flow(false, 5), flow(true, 8)}));
  syntax::cursor span = getCursor_eFlowPattern(ctx, pattern);
  EXPECT_EQ(span.where, (syntax::shortCursor{file, syntax::packCursor(4, 2), syntax::packCursor(4, 9)}));
  auto* single = make<eFlowPattern::flowPatternWithEllipsis>(ctx, eTree::makeList(ctx, {flow(false, 3)}));
  EXPECT_EQ(getCursor_eFlowPattern(ctx, single).where, at(4, 3, 4).where);
  EXPECT_EQ(getCursor_eFlowPattern(ctx, make<eFlowPattern::allIn>(ctx, at(6, 6))).where, at(6, 6).where);
  EXPECT_EQ(internalErrorOf([&] { getCursor_eFlowPattern(ctx, make<eFlowPattern::flowPattern>(ctx, List<const eFlow*>())); }),
            u"Internal error: getCursor_eFlowList: Empty flow list");
}

TEST_F(eTreeTest, DelegationsAndResolutionsReportTheirNamesPositions) {
  auto* scope = make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(3, 7)), List<const eNamespaceName*>(), intern(u"i"),
                                 u"i", List<const eTypeExpression*>());
  auto* predicate = make<ePredicateResolution>(ctx, eBaseInfo::_new(ctx, at(3, 9)), intern(u"p"), u"p",
                                               make<ePredicateResolutionProperties::noPredicateResolutionProperties>(ctx));
  EXPECT_EQ(getCursor_eDelegation(make<eDelegation::interfaceDelegation>(ctx, at(3, 1), scope, eTree::noTerm())).where,
            at(3, 7).where);
  EXPECT_EQ(getCursor_eDelegation(make<eDelegation::predicateDelegation>(ctx, at(3, 1), predicate, eTree::noTerm())).where,
            at(3, 1).where);
  EXPECT_EQ(getCursor_eResolution(make<eResolution::interfaceResolution>(ctx, scope, scope)).where, at(3, 7).where);
  EXPECT_EQ(getCursor_eResolution(make<eResolution::renamePredicateResolution>(ctx, predicate, scope, intern(u"q"))).where,
            at(3, 9).where);
  auto* name = make<eNamespaceName>(ctx, at(5, 5), intern(u"n"), u"n");
  EXPECT_EQ(getCursor_eNamespace(eTree::makeList(ctx, {name})).where, at(5, 5).where);
}

}  // namespace
}  // namespace zrk::compiler::testing

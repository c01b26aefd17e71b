// The parts of predicate types, modes and the binding states of flows.
#include "compiler/eTree/Tools/arrowTypeParts.h"
#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

class arrowTypePartsTest : public eToolsTest {
 protected:
  const eTypeExpression* predicateType(const eFlowPattern* flows, List<const eTypeExpression*> arguments = {}) {
    return make<T::arrowType>(ctx, eArrowTypeInfo::_new(ctx, at(1, 1), predicateMode::pm_determ,
                                                        CallingConvention::cc_zarnik, 0),
                              eTypeExpressionList::_fixed(ctx, arguments), make<eEllipsisType::noEllipsis>(ctx),
                              eTree::noTypeExpression(), flows);
  }
  const eFlow* in() { return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(1, 1))); }
  const eFlow* out() { return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at(1, 1))); }
  actionEventSource undo;
};

TEST_F(arrowTypePartsTest, PartsAreFoundThroughBoxesAndBoundMetaVariables) {
  auto* arrow = eTools::mk_arrowType(ctx, at(1, 1), eTree::makeList(ctx, {integer()}), integer(),
                                     predicateMode::pm_procedure, CallingConvention::cc_zarnik);
  auto bound = eTools::mk_eTypeMetaVariable(ctx, u"T");
  ASSERT_TRUE(bound.info->trySetType(undo, arrow));
  auto* info = arrow->as<T::arrowType>()->info;
  for (const eTypeExpression* type : std::initializer_list<const eTypeExpression*>{arrow, make<T::boxType>(ctx, arrow), bound.type}) {
    EXPECT_EQ(eTools::tryGetArrowTypeInfo(type), info);
    EXPECT_EQ(eTools::tryGetArguments_arrowType(type)->size(), 1u);
    EXPECT_EQ(eTools::isReturnType_arrowType(type), arrow->as<T::arrowType>()->result);
    EXPECT_EQ(eTools::tryGetCallingConvention_arrowType(type), CallingConvention::cc_zarnik);
  }
  auto unbound = eTools::mk_eTypeMetaVariable(ctx, u"U");
  auto* predicateDomain = eTools::mk_typeName(ctx, at(1, 1), domain(u"pd", arrow));
  for (const eTypeExpression* type : std::initializer_list<const eTypeExpression*>{unbound.type, predicateDomain, make<T::formallyNamedType>(ctx, arrow, u"X")}) {
    EXPECT_FALSE(eTools::tryGetArrowTypeInfo(type));
    EXPECT_FALSE(eTools::tryGetFlowPattern_arrowType(type));
    EXPECT_TRUE(internalErrorOf([&] { eTools::getArguments_arrowType(ctx, type); })
                    .starts_with(u"Internal error: getArguments_arrowType: Unexpected type: "));
  }
  EXPECT_EQ(eTools::getMode_eTypeExpression(make<T::boxType>(ctx, arrow)), predicateMode::pm_procedure);
  EXPECT_FALSE(eTools::isReturnType_arrowType(predicateType(make<eFlowPattern::allIn>(ctx, at(1, 1)))));
}

TEST_F(arrowTypePartsTest, ConstructorsAndPredicatesWithoutResultAreNoFunctions) {
  auto* function = eTools::mk_arrowType(ctx, at(1, 1), {}, integer(), predicateMode::pm_multi,
                                        CallingConvention::cc_zarnik);
  auto* info = newInfo<ePredicateInfo>(at(1, 1), u"f");
  info->type(function);
  EXPECT_TRUE(eTools::isFunction(make<M::predicate>(ctx, info)));
  EXPECT_FALSE(eTools::isFunction(make<M::constructor>(ctx, info)));
  EXPECT_EQ(eTools::getMode_eMemberDeclaration(ctx, make<M::predicate>(ctx, info)), predicateMode::pm_multi);
  EXPECT_EQ(eTools::getMode_eMemberDeclaration(ctx, make<M::constructor>(ctx, info)), predicateMode::pm_procedure);
}

TEST_F(arrowTypePartsTest, BindingStatesOfAFlowPattern) {
  auto* listFunctor = eFunctorInfo::_new(ctx, at(1, 1), 2, intern(u"|"), u"|", testScope, integer());
  auto* functorName = eNamedTermInfo::_new(ctx, at(1, 1));
  functorName->setMemberDeclaration(make<M::functor>(ctx, listFunctor));
  auto* functor = make<eFunctor>(ctx, functorName, intern(u"|"), u"|");
  auto* compound = make<eFlow::compound>(ctx, eBaseInfo::_new(ctx, at(1, 1)), functor,
                                         eTree::makeList<const eFlow*>(ctx, {in(), out()}));
  auto states = eTools::calcBindingState(
      ctx, predicateType(make<eFlowPattern::flowPattern>(ctx, eTree::makeList<const eFlow*>(ctx, {in(), out(), compound}))));
  std::vector<const eBindingState*> list(states.begin(), states.end());
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(list[0]->as<eBindingState::boundBS>());
  EXPECT_TRUE(list[1]->as<eBindingState::freeBS>());
  auto* compoundState = list[2]->as<eBindingState::compoundBS>();
  ASSERT_TRUE(compoundState);
  EXPECT_EQ(compoundState->functor, functor);
  EXPECT_EQ(eTree::text(list[2]).substr(eTree::text(list[2]).find(u"[")), u"[boundBS, freeBS])");
  EXPECT_EQ(functorName->_tryGetType(), listFunctor->type());

  auto* anyflow = make<eFlowPattern::anyFlowPattern>(ctx, eAnyflowInfo::_new(ctx, at(1, 1)));
  EXPECT_TRUE(internalErrorOf([&] { eTools::calcBindingState(ctx, predicateType(anyflow)); })
                  .starts_with(u"Internal error: calcBindingState: Unsupported Flow: "));
  EXPECT_TRUE(internalErrorOf([&] { eTools::calcBindingState(ctx, predicateType(make<eFlowPattern::allIn>(ctx, at(1, 1)))); })
                  .starts_with(u"Internal error: calcBindingState: Unexpected type: "));
}

}  // namespace
}  // namespace zrk::compiler::testing

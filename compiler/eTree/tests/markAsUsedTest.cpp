// The used-member marking of terms and types.
#include "compiler/eTree/markAsUsed.h"
#include "compiler/eTree/tests/eToolsFixture.h"

namespace zrk::compiler::testing {
namespace {

constexpr auto used = eMemberInfo::isUsedState::usedState;
constexpr auto unknown = eMemberInfo::isUsedState::unknownState;

TEST_F(eToolsTest, MarkingATermMarksTheMembersItNames) {
  auto* p = predicate(u"p");
  auto* c = constant(u"c", integral(1));
  auto* body = andTerm(call(named(u"p", p), {named(u"c", c)}), named(u"unresolved"));
  eTools::markAsUsed_eTerm(body);
  EXPECT_EQ(eTools::getMemberInfo(p)->_getUsed(), used);
  EXPECT_EQ(eTools::getMemberInfo(c)->_getUsed(), used);
  eTools::markAsUsed_eTerm(body);  // twice is once
  EXPECT_EQ(eTools::getMemberInfo(p)->_getUsed(), used);
}

TEST_F(eToolsTest, ARecursiveDomainIsMarkedOnce) {
  auto* info = eDomainInfo::_new(ctx, at(1, 1), 0, intern(u"tree"), u"tree", testScope, eTree::noTypeExpression());
  auto* tree = make<M::domain>(ctx, info, List<const eTypeVariable*>{});
  auto* name = eTools::mk_typeName(ctx, at(1, 1), tree);
  auto* node = make<M::functor>(ctx, eFunctorInfo::_new(ctx, at(1, 1), 1, intern(u"node"), u"node", testScope,
                                                        eTools::mk_arrowType(ctx, at(1, 1), eTree::makeList(ctx, {name}),
                                                                             name, predicateMode::pm_procedure,
                                                                             CallingConvention::cc_zarnik)));
  info->type(make<T::compoundType>(ctx, eTree::makeList<const eMemberDeclaration*>(ctx, {node}), eTree::noTerm()));
  eTools::markAsUsed_eTypeExpression(name);
  EXPECT_EQ(info->_getUsed(), used);
  EXPECT_EQ(eTools::getMemberInfo(node)->_getUsed(), unknown) << "the functors themselves are not marked";
}

TEST_F(eToolsTest, OpenArgumentListsAndUndeclaredNamesMarkNothing) {
  auto* result = domain(u"r", integer());
  auto* open = make<T::arrowType>(ctx, eArrowTypeInfo::_new_instance(ctx, at(1, 1)), eTypeExpressionList::_free(ctx),
                                  make<eEllipsisType::noEllipsis>(ctx), eTools::mk_typeName(ctx, at(1, 1), result),
                                  make<eFlowPattern::allIn>(ctx, at(1, 1)));
  eTools::markAsUsed_eTypeExpression(open);
  EXPECT_EQ(eTools::getMemberInfo(result)->_getUsed(), used);
  auto* undeclared = make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(1, 1)), make<eScopeExprOpt::noScope>(ctx),
                                     intern(u"x"), u"x");
  eTools::markAsUsed_eTypeName(undeclared);  // succeeds, marks nothing
}

}  // namespace
}  // namespace zrk::compiler::testing

// Type expressions linked: the arity a type application looks its name
// up with, type variables inside clauses, the forms legal only as a
// domain's definition, and object types.
#include <gtest/gtest.h>

#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/TypeInfo/numericTypeInfo.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class typeExpressionLinkingTest : public linkTest {
 protected:
  typeExpressionLinkingTest() {
    linker.initiate(cu);
    linker.setCurrentScope(&c);
  }
  const eTypeExpression* integralType(std::optional<const eTypeName*> base) {
    return make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at(30, 1)), base,
                                 make<eRange>(ctx, integral(1), integral(9)), eTree::noTerm());
  }
  eClassDeclaration& c = genericClass(u"c", makeList(ctx.arena(), {variable(u"T", true, 2)}), 2);
};

TEST_F(typeExpressionLinkingTest, ATypeApplicationLooksItsNameUpWithTheNumberOfArguments) {
  const auto* e = variable(u"E", false, 10)->as<T::typeVariable>()->variable;
  const auto* f = variable(u"F", false, 10)->as<T::typeVariable>()->variable;
  const M* pair = domainIn(c, u"pair", eTree::noTypeExpression(), 10, makeList(ctx.arena(), {e, f}));
  const eTypeName* applied = typeName(u"pair", 40);
  const eTypeName* argument = typeName(u"integer", 40);
  link_eTypeExpression(linker,
                       make<T::typeApplication>(
                           ctx, applied,
                           makeList(ctx.arena(), {static_cast<const eTypeExpression*>(make<T::typeName>(ctx, argument)),
                                                  named(u"integer", 40)})),
                       true, {});
  EXPECT_EQ(declaredDomain(applied), domainOf(pair));
  EXPECT_EQ(declaredDomain(argument), domainOf(builtinInteger));
  EXPECT_TRUE(codes().empty());
  // The same name without arguments names no domain of arity 0 (the
  // look-up reports the name known with another arity).
  const eTypeName* bare = typeName(u"pair", 41);
  link_eTypeExpression(linker, make<T::typeName>(ctx, bare), true, {});
  EXPECT_EQ(declaredDomain(bare), domainOf(builtinUnsigned));
  EXPECT_EQ(codes(), (std::vector<uint32_t>{229}));
}

TEST_F(typeExpressionLinkingTest, TypeVariablesInAClauseMustBeLocalOrParametersOfTheScope) {
  const eTypeExpression* free = variable(u"U", true, 40);
  const eTypeExpression* own = variable(u"T", true, 41);
  const eTypeExpression* local = variable(u"x#", false, 42);
  const eTypeExpression* anonymous =
      make<T::typeVariable>(ctx, make<eTypeVariable::anonymous>(ctx, eAnonymousTypeVariableInfo::_new(ctx, at(43, 1))));
  // Outside a clause the member checks judge them.
  link_eTypeExpression(linker, free, true, {});
  EXPECT_TRUE(codes().empty());
  linker.setClauseInfo(eClauseInfo::_new(ctx, at(39, 1)));
  for (const eTypeExpression* type : {free, own, local, anonymous, free}) link_eTypeExpression(linker, type, true, {});
  EXPECT_EQ(reports(), (std::vector<reported>{{353, "Free parameter '@U' is used in type expression", 40, {}}}));
}

TEST_F(typeExpressionLinkingTest, NumericAndCompoundTypesAreLegalOnlyAsADomainDefinition) {
  const eTypeName* base = typeName(u"integer", 30);
  const eTypeExpression* definition = integralType(base);
  EXPECT_ANY_THROW(link_eTypeExpression(linker, definition, true, {}));
  EXPECT_EQ(codes(), (std::vector<uint32_t>{98}));
  const eTypeExpression* linked = _link_eTypeExpression_inDomain(linker, definition, {});
  ASSERT_NE(linked->as<T::integralType>(), nullptr);
  EXPECT_EQ(linked->as<T::integralType>()->info, definition->as<T::integralType>()->info);
  EXPECT_EQ(declaredDomain(base), domainOf(builtinInteger));
  EXPECT_EQ(codes(), (std::vector<uint32_t>{98}));
}

TEST_F(typeExpressionLinkingTest, AnObjectTypeIsADependencyOnItsScope) {
  eInterfaceDefinition& i = interface(u"i", {}, 3);
  link_eTypeExpression(linker, i.mkObjectType(), true, {});
  std::vector<eScopeSupport*> dependencies;
  for (const auto& [scope, cursor] : c.getDependencyFromScope_nd()) dependencies.push_back(scope);
  EXPECT_EQ(dependencies, (std::vector<eScopeSupport*>{&i}));
}

}  // namespace
}  // namespace zrk::compiler::testing

// Type names linked to their domains: found in the scope, the built-in
// class or a qualifying scope; unknown or ambiguous ones fall back to the
// unit's built-in "unsigned"; the dependency a use records.
#include <gtest/gtest.h>

#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Semantics/TypeLinking/typeNameLinking.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class typeNameLinkingTest : public linkTest {
 protected:
  typeNameLinkingTest() { linker.initiate(cu); }
  // Links the name in the scope.
  void link(eScopeSupport& scope, const eTypeName* name, uint32_t arity = 0) {
    currentScopeGuard current(linker, &scope);
    link_eTypeName(linker, name, arity, true, {});
  }
};

TEST_F(typeNameLinkingTest, NamesAreLinkedToTheFirstScopeThatDeclaresThemElseToTheFallback) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eClassDeclaration& opened = classDecl(u"o", {}, 3);
  domainIn(c, u"d", eTree::noTypeExpression(), 10);
  domainIn(opened, u"d", eTree::noTypeExpression(), 11);
  domainIn(opened, u"e", eTree::noTypeExpression(), 12);
  c.addOpenedScope(refer(opened));
  struct row {
    std::u16string_view name;
    uint32_t declaredAt;  // 0: the fallback
    std::vector<reported> messages;
  };
  for (const row& r :
       {row{u"d", 10, {}}, row{u"e", 12, {}}, row{u"foo", 0, {{205, "Unknown domain/interface 'foo'", 40, {}}}}}) {
    SCOPED_TRACE(toUtf8Lossy(std::u16string(r.name)));
    const size_t before = collected().size();
    const eTypeName* name = typeName(r.name, 40);
    link(c, name);
    if (r.declaredAt)
      EXPECT_EQ(lineOfDeclaration(name), r.declaredAt);
    else
      EXPECT_EQ(declaredDomain(name), domainOf(builtinUnsigned));
    EXPECT_EQ(reports(before), r.messages);
  }
}

TEST_F(typeNameLinkingTest, ALinkedNameIsNotLookedUpAgain) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  const eTypeName* name = typeName(u"foo", 40);
  link(c, name);
  link(c, name);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{205}));
}

TEST_F(typeNameLinkingTest, TheFallbackIsTheBuiltInUnsignedEvenWhenTheScopeDeclaresAnother) {
  // A user domain named unsigned neither shadows the fallback nor makes
  // its look-up fail.
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  const M* own = domainIn(c, u"unsigned", eTree::noTypeExpression(), 10);
  const eTypeName* unknown = typeName(u"foo", 40);
  link(c, unknown);
  EXPECT_EQ(declaredDomain(unknown), domainOf(builtinUnsigned));
  const eTypeName* written = typeName(u"unsigned", 41);
  link(c, written);
  EXPECT_EQ(declaredDomain(written), domainOf(own));
}

TEST_F(typeNameLinkingTest, TheFallbackIsFoundAgainForEachUnit) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  link(c, typeName(u"foo", 40));
  ASSERT_EQ(linker.veryWellDomain, builtinUnsigned);
  linker.clear();
  EXPECT_EQ(linker.veryWellDomain, nullptr);
}

TEST_F(typeNameLinkingTest, AUnitWithoutABuiltInUnsignedIsAnInternalError) {
  unit::eCompilationUnit bare{ctx, at(1, 1)};
  eClassDeclaration& global2 = newC(u"_global");
  bare.addGlobalClassDeclaration(global2);
  eClassDeclaration& c = newC(u"c", {}, 2);
  bare.addClassDeclaration(c);
  linker.clear();
  linker.initiate(bare);
  EXPECT_ANY_THROW(link(c, typeName(u"foo", 40)));
  EXPECT_EQ(codes().back(), 98u);
}

TEST_F(typeNameLinkingTest, SilentLinkingReportsNothingButStillFallsBack) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  const eTypeName* name = typeName(u"foo", 40);
  {
    silentMember silent(linker, true);
    link(c, name);
  }
  EXPECT_FALSE(linker.beSilent);
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(declaredDomain(name), domainOf(builtinUnsigned));
}

TEST_F(typeNameLinkingTest, AnUnknownNameInAConstantMarksTheConstantErroneous) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  auto* constantInfo = eConstantInfo::_new(ctx, at(9, 1), folded(u"k"), u"k", c, integer(), eTree::noTerm());
  linker.currentConstantOpt = constantInfo;
  link(c, typeName(u"integer", 40));
  EXPECT_FALSE(constantInfo->errorFlag());
  link(c, typeName(u"foo", 41));
  EXPECT_TRUE(constantInfo->errorFlag());
}

TEST_F(typeNameLinkingTest, AQualificationNamingNothingFallsBackToo) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  const eTypeName* name = typeName(u"d", 40, written(u"nosuch", {}, 40));
  link(c, name);
  EXPECT_EQ(reports(), (std::vector<reported>{{218, "Unknown class/interface 'nosuch'", 40, {}},
                                              {205, "Unknown domain/interface 'nosuch::d'", 40, {}}}));
  EXPECT_EQ(declaredDomain(name), domainOf(builtinUnsigned));
  const auto* qualification = name->scope->as<eScopeExprOpt::scope>()->value;
  ASSERT_NE(qualification->info->tryGetScope(), nullptr);
  EXPECT_TRUE(qualification->info->tryGetScope()->errorFlag());
}

TEST_F(typeNameLinkingTest, AQualifiedNameIsLookedUpInTheQualifyingScope) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eClassDeclaration& other = classDecl(u"other", {}, 3);
  const M* d = domainIn(other, u"d", eTree::noTypeExpression(), 12);
  const eTypeName* name = typeName(u"d", 40, written(u"other", {}, 40));
  link(c, name);
  EXPECT_TRUE(codes().empty());
  EXPECT_EQ(declaredDomain(name), domainOf(d));
  // The current scope depends on the qualifying scope's domain.
  bool dependsOnOther = false;
  for (const auto& [scope, cursor] : c.getDependencyFromScope_nd()) dependsOnOther |= scope == &other;
  EXPECT_TRUE(dependsOnOther);
}

TEST_F(typeNameLinkingTest, AGenericClassQualifiedWithItsOwnParametersIsTheCurrentScope) {
  eClassDeclaration& c = genericClass(u"c", makeList(ctx.arena(), {parameter(u"T")}), 2);
  const M* d = domainIn(c, u"d", eTree::noTypeExpression(), 12);
  const eScopeExpr* self = scopeExpr(u"c", {}, makeList(ctx.arena(), {parameter(u"T")}), 40);
  currentScopeGuard current(linker, &c);
  EXPECT_TRUE(isEqualToCurrentScopeName(linker, self));
  EXPECT_FALSE(isEqualToCurrentScopeName(linker, scopeExpr(u"c", {}, {}, 40)));
  const eTypeName* name = typeName(u"d", 40, self);
  link_eTypeName(linker, name, 0, true, {});
  EXPECT_EQ(declaredDomain(name), domainOf(d));
  EXPECT_EQ(self->info->tryGetScope(), &c);
  EXPECT_TRUE(codes().empty());
}

TEST_F(typeNameLinkingTest, AnInterfaceUsedAsATypeIsADependencyOnTheInterface) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eInterfaceDefinition& i = interface(u"i", {}, 3);
  const eTypeName* name = typeName(u"i", 40);
  link(c, name);
  EXPECT_TRUE(codes().empty());
  std::vector<eScopeSupport*> dependencies;
  for (const auto& [scope, cursor] : c.getDependencyFromScope_nd()) dependencies.push_back(scope);
  EXPECT_EQ(dependencies, (std::vector<eScopeSupport*>{&i}));
}

}  // namespace
}  // namespace zrk::compiler::testing

// Scope expressions linked to the classes and interfaces they name: the
// argument count, fallback declarations, the either-kind link that may
// stay unlinked, export and externally directives.
#include <gtest/gtest.h>

#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class scopeExpressionLinkingTest : public linkTest {
 protected:
  scopeExpressionLinkingTest() { linker.initiate(cu); }
  List<const eTypeExpression*> arguments(int n) {
    ListBuilder b(ctx.arena());
    for (int i = 0; i < n; ++i) b.append(named(u"integer", 40));
    return b.list<const eTypeExpression*>();
  }
};

TEST_F(scopeExpressionLinkingTest, AClassOrInterfaceIsLinkedOrReplacedByAnErroneousFallback) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  genericClass(u"g", makeList(ctx.arena(), {parameter(u"T")}), 3);
  genericInterface(u"gi", makeList(ctx.arena(), {parameter(u"T")}), 4);
  enum class kind { toClass, toInterface };
  struct row {
    kind to;
    std::u16string_view name;
    int arguments;
    bool linkedToDeclaration;
    std::vector<reported> messages;
  };
  const std::vector<row> rows = {
      {kind::toClass, u"c", 0, true, {}},
      {kind::toClass, u"nosuch", 0, false, {{218, "Unknown class 'nosuch'", 40, {}}}},
      {kind::toClass, u"g", 1, true, {}},
      {kind::toClass, u"g", 2, false, {{219, "The class 'g{@T}' takes 1 argument(s)", 40, {3}}}},
      {kind::toInterface, u"gi", 0, false, {{219, "The interface 'gi{@T}' takes 1 argument(s)", 40, {4}}}},
      {kind::toInterface, u"c", 0, false, {{218, "Unknown interface 'c'", 40, {}}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(toUtf8Lossy(std::u16string(r.name)) + "/" + std::to_string(r.arguments));
    const size_t before = collected().size();
    const eScopeExpr* e = scopeExpr(r.name, {}, arguments(r.arguments), 40);
    currentScopeGuard current(linker, &c);
    if (r.to == kind::toClass)
      link_eScopeExpr_toClass(linker, e, true, {});
    else
      link_eScopeExpr_toInterface(linker, e, true, {});
    eScopeSupport* scope = e->info->tryGetScope();
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(!scope->errorFlag(), r.linkedToDeclaration);
    EXPECT_EQ(scope->isInterface(), r.to == kind::toInterface);
    EXPECT_EQ(reports(before), r.messages);
    // Linked once: no second look-up, no second message.
    link_eScopeExpr_toClass(linker, e, true, {});
    EXPECT_EQ(e->info->tryGetScope(), scope);
    EXPECT_EQ(collected().size(), before + r.messages.size());
  }
}

TEST_F(scopeExpressionLinkingTest, EitherKindAcceptsAMissingArgumentListOnlyWhenNotMandatory) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eClassDeclaration& g = genericClass(u"g", makeList(ctx.arena(), {parameter(u"T")}), 3);
  currentScopeGuard current(linker, &c);
  const eScopeExpr* loose = scopeExpr(u"g", {}, {}, 40);
  link_eScopeExpr_toClassOrInteface(linker, loose, at(40, 1), false, {});
  EXPECT_EQ(loose->info->tryGetScope(), &g);
  EXPECT_TRUE(codes().empty());
  const eScopeExpr* strict = scopeExpr(u"g", {}, {}, 41);
  link_eScopeExpr_toClassOrInteface(linker, strict, std::nullopt, true, {});
  EXPECT_EQ(strict->info->tryGetScope(), nullptr);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{219}));
  // The optional form always links: a fallback class when nothing fits.
  const eScopeExpr* unknown = scopeExpr(u"nosuch", {}, {}, 42);
  link_eScopeExprOpt_toClassOrInteface(linker, make<eScopeExprOpt::scope>(ctx, unknown), std::nullopt, true, {});
  ASSERT_NE(unknown->info->tryGetScope(), nullptr);
  EXPECT_TRUE(unknown->info->tryGetScope()->errorFlag());
  EXPECT_TRUE(unknown->info->tryGetScope()->isClass());
}

TEST_F(scopeExpressionLinkingTest, ADependencyIsRecordedOnlyWithACurrentScope) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eClassDeclaration& d = classDecl(u"d", {}, 3);
  {
    currentScopeGuard current(linker, &c);
    link_eScopeExpr_toClass(linker, scopeExpr(u"d", {}, {}, 40), true, {});
  }
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  ASSERT_EQ(c.getDependencyFromScope_nd().size(), 1u);
  EXPECT_EQ(c.getDependencyFromScope_nd()[0].first, &d);
  // Without a current scope the root namespace is the context.
  const namespaceContextAndScope where = getNamespaceContextAndCurrentScopeOpt(linker);
  EXPECT_EQ(where.current, nullptr);
  ASSERT_EQ(where.context.size(), 1u);
  EXPECT_TRUE(eTools::isRootNamespace(where.context[0]));
}

TEST_F(scopeExpressionLinkingTest, ExportAndExternallyClassesAreLinkedOnTheOrdinaryPassOnly) {
  classDecl(u"c", {}, 2);
  const eScopeExpr* exported = written(u"c", {}, 40);
  const eScopeExpr* external = written(u"nosuch", {}, 41);
  cu.addExportClassesWithCheck(exported);
  cu.addExternallyClassesWithCheck({external, nullptr});
  link_ResolutionDelegationsAndExportExternally(linker, true);
  EXPECT_EQ(exported->info->tryGetScope(), nullptr);
  EXPECT_EQ(external->info->tryGetScope(), nullptr);
  link_ResolutionDelegationsAndExportExternally(linker, false);
  ASSERT_NE(exported->info->tryGetScope(), nullptr);
  EXPECT_FALSE(exported->info->tryGetScope()->errorFlag());
  ASSERT_NE(external->info->tryGetScope(), nullptr);
  EXPECT_TRUE(external->info->tryGetScope()->errorFlag());
  EXPECT_EQ(reports(), (std::vector<reported>{{218, "Unknown class 'nosuch'", 41, {}}}));
}

TEST_F(scopeExpressionLinkingTest, ResolutionsLinkTheirInterfacesAndClasses) {
  eClassDeclaration& c = classDecl(u"c", {}, 2);
  eInterfaceDefinition& i = interface(u"i", {}, 3);
  const auto* resolution =
      make<eResolution::interfaceResolution>(ctx, scopeExpr(u"i", {}, {}, 40), scopeExpr(u"c", {}, {}, 40));
  currentScopeGuard current(linker, &c);
  link_eResolution(linker, resolution, {});
  EXPECT_EQ(resolution->interface->info->tryGetScope(), &i);
  EXPECT_EQ(resolution->from->info->tryGetScope(), &c);
  EXPECT_TRUE(codes().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing

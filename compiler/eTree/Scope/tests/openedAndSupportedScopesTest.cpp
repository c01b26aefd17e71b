// Opened scopes and namespaces, the unused-open warning, supported
// interfaces and super types, with the walks' guards against supports
// cycles and repeated diamonds.
#include "compiler/eTree/Scope/tests/scopeFixture.h"
#include "compiler/eTree/Texts/typeTexts.h"

namespace zrk::compiler::testing {
namespace {

class openedScopesTest : public scopeTest {
 protected:
  std::vector<std::u16string> texts(const std::vector<namespacePath>& paths) {
    std::vector<std::u16string> result;
    for (namespacePath p : paths) result.push_back(eTools::namespace2Message2(p));
    return result;
  }
  // A scope expression opening the namespace as written.
  const eScopeExpr* openNamespace(namespacePath ns) { return scopeExpr(u"\\", ns); }
  std::vector<std::u16string> names(const std::vector<const eTypeExpression*>& types) {
    std::vector<std::u16string> result;
    for (const eTypeExpression* t : types)
      result.emplace_back(
          eScopeSupport::scopeObject(t->as<eTypeExpression::objectType>()->scope)->originalName());
    return result;
  }
};

TEST_F(openedScopesTest, EveryScopeOpensItsNamespaceAndTheRoot) {
  trialScope& inRoot = newScope(u"a");
  EXPECT_EQ(texts(inRoot.openedNamespaceList()), std::vector<std::u16string>{u"\\"});
  EXPECT_TRUE(inRoot.explicitlyOpenedNamespaceList().empty());

  trialScope& inNs = newScope(u"b", scopeKind::classDeclaration, path({u"\\", u"ns"}));
  EXPECT_EQ(texts(inNs.openedNamespaceList()), (std::vector<std::u16string>{u"\\\\ns", u"\\"}));
  inNs.addOpenedScope(openNamespace(path({u"ns"})));
  EXPECT_EQ(texts(inNs.openedNamespaceList()), (std::vector<std::u16string>{u"\\\\ns", u"\\"}));
  EXPECT_EQ(texts(inNs.explicitlyOpenedNamespaceList()), std::vector<std::u16string>{u"\\\\ns"});

  inRoot.addOpenedScope(openNamespace(path({u"other"})));
  inRoot.addOpenedScope(openNamespace(path({u"\\", u"Other"})));
  EXPECT_EQ(texts(inRoot.explicitlyOpenedNamespaceList()), std::vector<std::u16string>{u"\\\\other"});
  EXPECT_TRUE(inRoot.getOpenedScope_nd().empty());
}

TEST_F(openedScopesTest, OpenedScopesAreKeptInOrderAndRemovedByIdentity) {
  trialScope& s = newScope(u"a");
  const eScopeExpr* first = scopeExpr(u"x");
  const eScopeExpr* second = scopeExpr(u"y");
  s.addOpenedScope(first);
  s.addOpenedScope(second);
  s.removeOpenedScope(scopeExpr(u"x"));
  EXPECT_EQ(s.getOpenedScope_nd(), (std::vector<const eScopeExpr*>{first, second}));
  s.removeOpenedScope(first);
  EXPECT_EQ(s.getOpenedScope_nd(), std::vector<const eScopeExpr*>{second});
}

TEST_F(openedScopesTest, UpdatingAListReplacesEachEntryInPlace) {
  trialScope& s = newScope(u"a");
  trialScope& x = newScope(u"x");
  trialScope& y = newScope(u"y", scopeKind::interface);
  s.addOpenedScope(scopeExpr(u"x"));
  s.addSupportedInterface(scopeExpr(u"y"));
  s.addSupportedInterface(scopeExpr(u"unknown"));
  EXPECT_TRUE(s.getSupportedInterfaceScopeList().empty());
  auto resolve = [&](const eScopeExpr* e) {
    return e->symbol == x.name() ? refer(x) : e->symbol == y.name() ? refer(y) : e;
  };
  s.updateOpenedScopeList(resolve);
  s.updateSupportedInterfaceList(resolve);
  ASSERT_EQ(s.getOpenedScope_nd().size(), 1u);
  EXPECT_EQ(s.getOpenedScope_nd()[0]->info->tryGetScope(), &x);
  EXPECT_EQ(s.getSupportedInterfaceScopeList(), std::vector<eScopeSupport*>{&y});
  EXPECT_EQ(s.getSupportedInterfaceList().size(), 2u);
  EXPECT_EQ(names(s.getImmediateSuperType_nd({})), std::vector<std::u16string>{u"y"});
}

TEST_F(openedScopesTest, AnUnusedOpenIsReportedOnceUnlessItIsExempt) {
  trialScope& builtIn = newScope(u"_builtIn");
  unit.builtIn = &builtIn;
  trialScope& core = newScope(u"core", scopeKind::classDeclaration, path({u"\\"}));
  trialScope& unused = newScope(u"unused");
  trialScope& used = newScope(u"used");
  trialScope& shape = newScope(u"shape");
  trialScope& shapeInterface = newScope(u"shape", scopeKind::interface);
  shape.constructionInterface = &shapeInterface;
  trialScope& s = newScope(u"s");
  for (trialScope* opened : {&builtIn, &core, &unused, &used, &shape}) s.addOpenedScope(refer(*opened));
  s.addDependencyFromScope(used, at(2, 1));
  s.addDependencyFromScope(shapeInterface, at(3, 1));
  s.checkOpenedScopeList();
  ASSERT_EQ(codes(), std::vector<uint32_t>{231});
  EXPECT_EQ(text(collected()[0].text), "Scope or namespace 'unused' is opened, but it is not really used");
  s.checkOpenedScopeList();
  EXPECT_EQ(codes(), std::vector<uint32_t>{231});
}

TEST_F(openedScopesTest, AnUnusedCoreIsReportedWhenWarningsAreErrors) {
  useOptions(u"/W:ASERROR");
  trialScope& core = newScope(u"core", scopeKind::classDeclaration, path({u"\\"}));
  trialScope& s = newScope(u"s");
  s.addOpenedScope(refer(core));
  s.checkOpenedScopeList();
  EXPECT_EQ(codes(), std::vector<uint32_t>{231});
}

TEST_F(openedScopesTest, SuperTypesComeDepthFirstParentsFirst) {
  trialScope& l = newScope(u"L", scopeKind::interface);
  trialScope& j = newScope(u"J", scopeKind::interface);
  trialScope& k = newScope(u"K", scopeKind::interface);
  trialScope& i = newScope(u"I", scopeKind::interface);
  j.addSupportedInterface(refer(l));
  k.addSupportedInterface(refer(l));
  i.addSupportedInterface(refer(j));
  i.addSupportedInterface(refer(k));
  EXPECT_EQ(names(l.getSuperType_nd({})), std::vector<std::u16string>{u"L"});
  EXPECT_EQ(names(i.getSuperType_nd({})), (std::vector<std::u16string>{u"I", u"J", u"L", u"K", u"L"}));
  EXPECT_EQ(names(i.getSuperTypeOnce_nd({})), (std::vector<std::u16string>{u"I", u"J", u"L", u"K"}));
  EXPECT_TRUE(i.isSupportedInterface(l));
  EXPECT_FALSE(l.isSupportedInterface(i));
  EXPECT_TRUE(i.isFirstBranchSupportedInterface(l));
  EXPECT_FALSE(i.isFirstBranchSupportedInterface(newScope(u"M", scopeKind::interface)));
  EXPECT_FALSE(l.isFirstBranchSupportedInterface(i));

  i.errorFlag(true);
  EXPECT_EQ(names(i.getSuperType_nd({})), std::vector<std::u16string>{u"I"});
}

TEST_F(openedScopesTest, ASupportsCycleEndsEveryWalk) {
  trialScope& a = newScope(u"A", scopeKind::interface);
  trialScope& b = newScope(u"B", scopeKind::interface);
  trialScope& elsewhere = newScope(u"C", scopeKind::interface);
  a.addSupportedInterface(refer(b));
  b.addSupportedInterface(refer(a));
  EXPECT_EQ(names(a.getSuperType_nd({})), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(names(a.getSuperTypeOnce_nd({})), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_TRUE(a.isSupportedInterface(a));
  EXPECT_FALSE(a.isSupportedInterface(elsewhere));
  EXPECT_FALSE(a.isFirstBranchSupportedInterface(elsewhere));
  a.breakRecursion_supportedInterface(b);
  EXPECT_TRUE(a.getSupportedInterface_nd().empty());
  EXPECT_EQ(b.getSupportedInterface_nd().size(), 1u);
}

TEST_F(openedScopesTest, AChainOfDiamondsIsWalkedOncePerScope) {
  // Each level supports two scopes that both support the next level: a
  // walk per path would take 2^40 steps.
  trialScope* top = &newScope(u"top", scopeKind::interface);
  trialScope* level = top;
  for (int n = 0; n < 40; ++n) {
    trialScope& left = newScope(u"left", scopeKind::interface);
    trialScope& right = newScope(u"right", scopeKind::interface);
    trialScope& next = newScope(u"next", scopeKind::interface);
    level->addSupportedInterface(refer(left));
    level->addSupportedInterface(refer(right));
    left.addSupportedInterface(refer(next));
    right.addSupportedInterface(refer(next));
    level = &next;
  }
  EXPECT_FALSE(top->isSupportedInterface(newScope(u"absent", scopeKind::interface)));
  EXPECT_TRUE(top->isSupportedInterface(*level));
  EXPECT_EQ(top->getSuperTypeOnce_nd({}).size(), 1u + 40 * 3);
}

}  // namespace
}  // namespace zrk::compiler::testing

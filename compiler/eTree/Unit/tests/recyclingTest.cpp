// Carrying scopes from one source file to the next: what the end of a file
// empties, which built-in class survives, how a kept scope becomes visible
// again, and the check of the dependencies of processed scopes.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {
namespace {

class recyclingTest : public unitTest {
 protected:
  // The next file starts: a new global class.
  eClassDeclaration& nextFile() {
    cu.finish_compile1Source();
    auto& next = newC(u"_global", {}, 2);
    cu.addGlobalClassDeclaration(next);
    return next;
  }
};

TEST_F(recyclingTest, ABuiltInClassProcessedWithErrorsIsDroppedOneWithoutIsKept) {
  struct row {
    recyclingState state;
    bool kept;
  };
  for (const row& r : {row{recyclingState::rs_processedOK, true},
                       row{recyclingState::rs_processedMayBeWithErrors, false},
                       row{recyclingState::rs_noProcessed, false}}) {
    SCOPED_TRACE(static_cast<int>(r.state));
    auto& builtIn = newC(u"_builtIn");
    cu.addBuiltinClassDeclaration(builtIn);
    builtIn.recyclingState(r.state);
    nextFile();
    EXPECT_EQ(cu.tryGetBuiltinClassDeclaration(), r.kept ? &builtIn : nullptr);
    EXPECT_EQ(builtIn.isVisible(), r.kept);
    auto named = cu.findScope_nd(folded(u"_builtIn"));
    EXPECT_EQ(named.size(), r.kept ? 1u : 0u);
    EXPECT_EQ(cu._getClassDeclaration_nd().size(), r.kept ? 2u : 1u);  // the new global class
    if (r.kept) {
      // Dropped by the next round's own built-in class.
      builtIn.recyclingState(recyclingState::rs_processedMayBeWithErrors);
      nextFile();
    }
  }
}

TEST_F(recyclingTest, TheEndOfAFileEmptiesThePerFileTables) {
  auto& object = newI(u"object");
  cu.addObjectInterfaceDefinition(object);
  auto& i = interface(u"i", path({u"n"}), 11);
  auto& c = classDecl(u"c", {}, 12);
  implementation(u"c", {}, 13);
  implementation(u"d", {}, 14);
  cu.actualizeImplementationsTable();
  implementation(u"e", {}, 15);
  cu.addNamespace(path({u"n"}));
  cu.addExportClassesWithCheck(written(u"c"));
  cu.addExternallyClassesWithCheck({written(u"c"), nullptr});
  global.addMember(predicate(global, u"_ZARNIK_Goal", 0, 9));
  ASSERT_NE(cu.tryGetGoalInfo(), nullptr);

  cu.finish_compile1Source();
  EXPECT_TRUE(cu._getClassImplementation_nd().empty());
  EXPECT_TRUE(cu._getDelayedClassImplementation_nd().empty());
  EXPECT_TRUE(cu._getExportClasses_nd().empty());
  EXPECT_TRUE(cu._getExternallyClasses_nd().empty());
  ASSERT_EQ(cu._getNamespace_nd().size(), 1u);
  EXPECT_EQ(cu._getNamespace_nd().front().front()->symbol.text(), u"\\");
  EXPECT_EQ(cu.tryGetGlobalClassDeclaration(), nullptr);
  EXPECT_TRUE(cu.findScope_nd(folded(u"_global")).empty());
  EXPECT_EQ(runTimeErrorOf([&] { cu.getGlobalClassDeclaration(); })->first, 329u);
  EXPECT_EQ(cu.tryGetGoalInfo(), nullptr);
  // The scopes stay, invisible, until a file includes them again.
  EXPECT_FALSE(i.isVisible());
  EXPECT_FALSE(c.isVisible());
  EXPECT_TRUE(cu._getScope_nd().empty());
  EXPECT_EQ(cu.findScope_nd(folded(u"c")).size(), 1u);
  EXPECT_EQ(object.recyclingState(), recyclingState::rs_processedOK);
}

TEST_F(recyclingTest, ARefreshedInterfaceIsDeclaredInTheNewGlobalClass) {
  auto& i = interface(u"i", path({u"n"}), 11);
  const eMemberDeclaration* domain = i.tryGetInterfaceDomain();
  auto& next = nextFile();
  EXPECT_TRUE(next.getDomain_nd().empty());
  cu.refreshRecycledScope(i);
  EXPECT_TRUE(i.isVisible());
  EXPECT_EQ(next.getDomain_nd(), (std::vector<const eMemberDeclaration*>{domain}));
  EXPECT_EQ(&domain->as<eMemberDeclaration::domain>()->info->ownScope(), static_cast<eScope*>(&next));
  EXPECT_EQ(cu._getNamespace_nd().size(), 2u);  // the root and n
  EXPECT_EQ(cu.lookUpInterface_silent(written(u"i", path({u"n"})), {}, nullptr), &i);
  // A visible scope is left as it is.
  cu.refreshRecycledScope(i);
  EXPECT_EQ(next.getDomain_nd().size(), 1u);
}

TEST_F(recyclingTest, ADependencyOfARecycledScopeThatIsGoneIsReported) {
  auto& user = classDecl(u"user", {}, 11);
  auto& used = classDecl(u"used", path({u"lib"}), 12);
  auto& gone = interface(u"gone", {}, 13);
  auto& goneClass = classDecl(u"goneClass", {}, 14);
  user.addDependencyFromScope(used, at(21, 3));
  used.addDependencyFromScope(gone, at(22, 3));
  used.addDependencyFromScope(goneClass, at(23, 3));
  used.addDependencyFromScope(user, at(24, 3));  // a cycle ends at the handled scope
  for (eScopeSupport* s : std::initializer_list<eScopeSupport*>{&user, &used, &gone, &goneClass}) s->recyclingState(recyclingState::rs_processedOK);

  nextFile();
  cu.refreshRecycledScope(user);
  cu.refreshRecycledScope(used);
  cu.ensureSetOfProcessedScopeDeclarationIsFull();
  EXPECT_EQ(reports(), (std::vector<reported>{{218, "Unknown interface 'gone'", 22, {}},
                                              {218, "Unknown class 'goneClass'", 23, {}}}));
  // The story is emptied: a second check reports again.
  cu.ensureSetOfProcessedScopeDeclarationIsFull();
  EXPECT_EQ(reports(2).size(), 2u);
}

TEST_F(recyclingTest, ImplementationsAndEmbeddedScopesAreNoMissingDependencies) {
  auto& user = classDecl(u"user", {}, 11);
  auto& impl = implementation(u"user", {}, 12);
  auto& builtIn = newC(u"_builtIn");
  cu.addBuiltinClassDeclaration(builtIn);
  user.addDependencyFromScope(impl, at(21, 3));
  user.addDependencyFromScope(builtIn, at(22, 3));
  user.recyclingState(recyclingState::rs_processedOK);
  builtIn.recyclingState(recyclingState::rs_processedMayBeWithErrors);
  nextFile();
  cu.refreshRecycledScope(user);
  cu.ensureSetOfProcessedScopeDeclarationIsFull();
  EXPECT_TRUE(collected().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing

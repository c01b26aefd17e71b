// Filing scopes in the compilation unit: the tables, the interface domains
// in the global class, the directive lists, the goal and the enumerations.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {
namespace {

class registrationTest : public unitTest {};

TEST_F(registrationTest, ImplementationsReachTheTableInReverseOrder) {
  auto& m1 = implementation(u"m1", {}, 11);
  auto& m2 = implementation(u"m2", {}, 12);
  auto& m3 = implementation(u"m3", {}, 13);
  EXPECT_EQ(linesOf(cu._getDelayedClassImplementation_nd()), (std::vector<uint32_t>{13, 12, 11}));
  EXPECT_TRUE(cu._getClassImplementation_nd().empty());
  cu.actualizeImplementationsTable();
  EXPECT_EQ(linesOf(cu._getClassImplementation_nd()), (std::vector<uint32_t>{13, 12, 11}));
  EXPECT_TRUE(cu._getDelayedClassImplementation_nd().empty());
  EXPECT_EQ(cu._getClassImplementation_nd(), (std::vector<eClassImplementation*>{&m3, &m2, &m1}));
  // Implementations are not in the names table.
  EXPECT_TRUE(cu.findScope_nd(folded(u"m1")).empty());
}

TEST_F(registrationTest, InterfacesOfOneNameInTwoNamespacesAreBothFiled) {
  auto& a = interface(u"shape", path({u"a"}), 11);
  auto& b = interface(u"shape", path({u"b"}), 12);
  EXPECT_EQ(cu._getNamedInterfaceDefinition_nd(folded(u"shape")), (std::vector<eInterfaceDefinition*>{&a, &b}));
  EXPECT_EQ(cu._getInterfaceDefinition_nd(), (std::vector<eInterfaceDefinition*>{&a, &b}));
  EXPECT_EQ(cu.findScope_nd(folded(u"shape")).size(), 2u);
  // Each has its own domain in the global class, named with its namespace.
  for (auto [scope, key] : {std::pair{&a, u"a\\shape"}, std::pair{&b, u"b\\shape"}}) {
    const eMemberDeclaration* domain = scope->tryGetInterfaceDomain();
    ASSERT_NE(domain, nullptr);
    EXPECT_EQ(global.getDomain_nd(intern(key)), (std::vector<const eMemberDeclaration*>{domain}));
    auto* info = domain->as<eMemberDeclaration::domain>()->info;
    EXPECT_EQ(&info->ownScope(), static_cast<eScope*>(&global));
    auto* object = info->_tryGetSynonymType()->as<eTypeExpression::objectType>();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->scope, static_cast<const eScope*>(scope));
  }
}

TEST_F(registrationTest, TheInterfaceDomainTakesLocalCopiesOfTheParameters) {
  auto& scope = *eInterfaceDefinition::_new(
      ctx, scopeExpr(u"Container", {}, eTree::makeList(ctx, {parameter(u"Elem"), parameter(u"Key")}), 3), at(90, 1),
      {});
  cu.addInterfaceDefinition(scope);
  auto* domain = scope.tryGetInterfaceDomain()->as<eMemberDeclaration::domain>();
  std::vector<std::u16string> names;
  for (const eTypeVariable* v : domain->parameters) {
    auto* named = v->as<eTypeVariable::name>();
    EXPECT_FALSE(named->prefixed);
    names.emplace_back(named->symbol.text());
  }
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Elem#", u"Key#"}));
  EXPECT_EQ(domain->info->arity(), 2);
  EXPECT_EQ(text(std::u16string(domain->info->originalName())), "Container{@Elem,@Key}");
}

TEST_F(registrationTest, TheInterfaceDomainCarriesACopyOfTheRetirement) {
  attribute* retired = retiredAttribute();
  auto& old = *eInterfaceDefinition::_new(ctx, scopeExpr(u"old", {}, {}, 4), at(90, 1),
                                          eTree::makeList<attribute*>(ctx, {retired}));
  cu.addInterfaceDefinition(old);
  List<attribute*> copied = old.tryGetInterfaceDomain()->as<eMemberDeclaration::domain>()->info->attributeList();
  ASSERT_EQ(copied.size(), 1u);
  EXPECT_TRUE(copied.front()->isRetired());
  EXPECT_NE(copied.front(), retired);
  EXPECT_NE(copied.front()->attributeTerm(), retired->attributeTerm());
  EXPECT_EQ(text(copied.front()->_toMessage()), text(retired->_toMessage()));
  // Without attributes, none.
  EXPECT_TRUE(interface(u"plain")
                  .tryGetInterfaceDomain()
                  ->as<eMemberDeclaration::domain>()
                  ->info->attributeList()
                  .empty());
}

TEST_F(registrationTest, AnInterfaceNeedsTheGlobalClassFirst) {
  unit::eCompilationUnit fresh(ctx, at(1, 1));
  auto& scope = newI(u"early");
  auto error = runTimeErrorOf([&] { fresh.addInterfaceDefinition(scope); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->first, 329u);
  EXPECT_EQ(runTimeErrorOf([&] { fresh.getBuiltinClassDeclaration(); })->first, 329u);
  EXPECT_EQ(runTimeErrorOf([&] { fresh.getObjectInterfaceDefinition(); })->first, 329u);
  EXPECT_EQ(fresh.tryGetBuiltinClassDeclaration(), nullptr);
}

TEST_F(registrationTest, TheSingleValuesAreTheirLastFiling) {
  auto& builtIn = newC(u"_builtIn");
  cu.addBuiltinClassDeclaration(builtIn);
  auto& object = newI(u"object");
  cu.addObjectInterfaceDefinition(object);
  EXPECT_EQ(&cu.getGlobalClassDeclaration(), &global);
  EXPECT_EQ(&cu.getBuiltinClassDeclaration(), &builtIn);
  EXPECT_EQ(&cu.getObjectInterfaceDefinition(), &object);
  EXPECT_EQ(cu._getClassDeclaration_nd(), (std::vector<eClassDeclaration*>{&global, &builtIn}));
  // The scopes see the unit's built-in and global class.
  EXPECT_EQ(object.compilationUnit(), static_cast<eScopeUnit*>(&cu));
  EXPECT_TRUE(object.compilationUnit()->isEmbeddedScope(builtIn));
}

TEST_F(registrationTest, ADirectiveNamingAClassTwiceKeepsOneEntry) {
  struct directive {
    const char* name;
    std::function<void(const eScopeExpr*)> add;
    std::function<size_t()> count;
  };
  for (const directive& d :
       {directive{"export", [&](const eScopeExpr* s) { cu.addExportClassesWithCheck(s); },
                  [&] { return cu._getExportClasses_nd().size(); }},
        directive{"externally", [&](const eScopeExpr* s) { cu.addExternallyClassesWithCheck({s, nullptr}); },
                  [&] { return cu._getExternallyClasses_nd().size(); }}}) {
    SCOPED_TRACE(d.name);
    size_t before = collected().size();
    d.add(scopeExpr(u"Lib", path({u"x"}), {}, 20));
    d.add(scopeExpr(u"lib", path({u"y"}), {}, 21));
    d.add(scopeExpr(u"LIB", path({u"x"}), {}, 22));
    EXPECT_EQ(d.count(), 2u);
    EXPECT_EQ(reports(before),
              (std::vector<reported>{{214, "Duplicated name 'LIB' in the list of scope names", 22, {}}}));
  }
}

TEST_F(registrationTest, ADirectiveWithTypeArgumentsIsNotImplementedButStillFiled) {
  cu.addExportClassesWithCheck(scopeExpr(u"gen", {}, eTree::makeList(ctx, {integer()}), 20));
  cu.addExportClassesWithCheck(scopeExpr(u"gen", {}, {}, 21));
  ASSERT_EQ(collected().size(), 2u);
  EXPECT_EQ(collected()[0].code, 998u);
  EXPECT_EQ(text(collected()[0].text),
            "Not implemented: eCompilationUnit::addExportClassesWithCheck: Scope expressions with arguments");
  EXPECT_EQ(syntax::lineOf(collected()[0].cursor.start), 2u);  // the type argument's
  EXPECT_EQ(collected()[1].code, 214u);
  EXPECT_EQ(cu._getExportClasses_nd().size(), 1u);
}

TEST_F(registrationTest, NamespacesAreKeptOnce) {
  cu.addNamespace(path({u"a", u"b"}));
  cu.addNamespace(path({u"A", u"B"}));
  cu.addNamespace(path({u"a"}));
  EXPECT_EQ(cu._getNamespace_nd().size(), 2u);
}

TEST_F(registrationTest, TheGoalIsTheGlobalClassesOnlyPredicateOfItsName) {
  EXPECT_EQ(cu.tryGetGoalInfo(), nullptr);
  const eMemberDeclaration* goal = predicate(global, u"_ZARNIK_Goal", 0, 9);
  global.addMember(goal);
  EXPECT_EQ(cu.tryGetGoalInfo(), goal->as<eMemberDeclaration::predicate>()->info);
  // Kept until the file ends, whatever the class gets later.
  global.addMember(predicate(global, u"_zarnik_goal", 0, 10));
  EXPECT_EQ(cu.tryGetGoalInfo(), goal->as<eMemberDeclaration::predicate>()->info);
}

TEST_F(registrationTest, AConstantIsNoGoal) {
  global.addMember(constant(global, u"_ZARNIK_Goal"));
  EXPECT_EQ(cu.tryGetGoalInfo(), nullptr);
}

TEST_F(registrationTest, EnumerationsFollowVisibilityAndProcessing) {
  auto& i1 = interface(u"i1", {}, 11);
  auto& i2 = interface(u"i2", {}, 12);
  auto& c1 = classDecl(u"c1", {}, 13);
  auto& m1 = implementation(u"c1", {}, 14);
  cu.actualizeImplementationsTable();
  i2.isVisible(false);
  c1.recyclingState(recyclingState::rs_processedOK);
  global.recyclingState(recyclingState::rs_processedMayBeWithErrors);
  struct row {
    const char* name;
    std::vector<eScopeSupport*> got;
    std::vector<eScopeSupport*> want;
  };
  for (const row& r : {
           row{"_getScope_nd", cu._getScope_nd(), {&i1, &global, &c1, &m1}},
           row{"_getScopeDeclaration_nd", cu._getScopeDeclaration_nd(), {&i1, &global, &c1}},
           row{"_getScopeDeclarationNew_nd", cu._getScopeDeclarationNew_nd(), {&i1}},
           row{"_getScopeNew_nd", cu._getScopeNew_nd(), {&i1, &m1}},
           row{"_getProcessedScopeDeclaration_nd", cu._getProcessedScopeDeclaration_nd(), {&global, &c1}},
           row{"_getInterfaceDefinitionNew_nd", asScopes(cu._getInterfaceDefinitionNew_nd()), {&i1}},
           row{"_getClassDeclarationNew_nd", asScopes(cu._getClassDeclarationNew_nd()), {}},
           row{"receiveGetScopeFunction(true)", cu.receiveGetScopeFunction(true)(), {&m1}},
           row{"receiveGetScopeFunction(false)", cu.receiveGetScopeFunction(false)(), {&i1, &m1}},
           row{"_getNamedInterfaceDefinition_nd", asScopes(cu._getNamedInterfaceDefinition_nd(folded(u"i2"))), {}},
       }) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.got, r.want);
  }
}

TEST_F(registrationTest, AnImplementationIsFoundByItsScopesNameDelayedFirst) {
  auto& c = classDecl(u"c", path({u"n"}), 10);
  auto& early = implementation(u"C", path({u"n"}), 11);
  cu.actualizeImplementationsTable();
  EXPECT_EQ(cu.isClassImplementation_maybeDelayed(c), &early);
  auto& late = implementation(u"c", path({u"N"}), 12);
  EXPECT_EQ(cu.isClassImplementation_maybeDelayed(c), &late);
  EXPECT_EQ(cu.isClassImplementation_maybeDelayed(newC(u"c")), nullptr);
}

TEST_F(registrationTest, EveryImplementationOfTheTableRewritesItsClauseFamilies) {
  auto& first = implementation(u"first", {}, 11);
  auto& second = implementation(u"second", {}, 12);
  auto& delayed = newM(u"delayed", {}, 13);
  first.addClauseFamily({clause(u"p", 0, false, false, 61)});
  second.addClauseFamily({clause(u"q", 0, false, false, 62)});
  second.addClauseFamily({clause(u"r", 0, false, false, 63)});
  delayed.addClauseFamily({clause(u"s", 0, false, false, 64)});
  cu.actualizeImplementationsTable();
  cu.addClassImplementation(delayed);
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // (implementation, clause) lines
  cu.rewriteClauseFamily([&](eClassImplementation& owner, const eClassImplementation::clauseFamily& f) {
    seen.emplace_back(lineOf(&owner), syntax::lineOf(f.front()->info->getCursor().start()));
    return eClassImplementation::clauseFamily{};
  });
  EXPECT_EQ(seen, (std::vector<std::pair<uint32_t, uint32_t>>{{12, 62}, {12, 63}, {11, 61}}));
  EXPECT_TRUE(first.getClauseFamily_nd().empty());
  EXPECT_EQ(delayed.getClauseFamily_nd().size(), 1u);
}

}  // namespace
}  // namespace zrk::compiler::testing

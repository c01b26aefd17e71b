// The translation's top level in process: the unit's embedded scopes,
// namespaces, the namespace check after a conditional branch, #options in
// a branch, the scope namespaces of #export, and the goal's link name.
#include <gtest/gtest.h>

#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/y2eTranslator/tests/checkerRun.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::testing {
namespace {

class Translation : public ::testing::Test {
 protected:
  // Translates the source as the first file of the compilation.
  unit::eCompilationUnit& translate(std::string_view source) {
    unit = y2eTranslator::_y2e_CreateAndTranslate(run.c, run.parse(source), run.c.state.options(), onInclude);
    return *unit;
  }
  // The units of the source as the chosen branch of a conditional unit
  // that stands in the root namespace, followed by the source's next unit.
  void branch(std::string_view units, std::string_view following = "") {
    // Each parse replaces the run's tree: count the branch's units first.
    size_t branchUnits = branchRun.parse(units)->units.size();
    List<const yTree::yUnit*> all = branchRun.parse(std::string(units) + std::string(following))->units;
    List<const yTree::yUnit*> next = all;
    for (size_t i = 0; i < branchUnits; ++i) next = next.tail();
    y2eTranslator::y2eRun r{{run.c, run.c.treeContext}, run.c.translator, *unit, onInclude};
    ListBuilder taken(run.c.treeContext.arena());
    List<const yTree::yUnit*> rest = all;
    for (size_t i = 0; i < branchUnits; ++i, rest = rest.tail()) taken.append(rest.front());
    y2eTranslator::y2e_AddUnitList(r, root(), taken.list<const yTree::yUnit*>(),
                                   {next.empty() ? nullptr : next.front()}, {});
  }
  List<const eNamespaceName*> root() { return embeddedScopesBuilder::_ofRun(run.c.treeContext).rootNamespace(); }
  // The namespace of each scope of the unit but the embedded ones, as
  // messages write it.
  std::vector<std::string> scopeNames() {
    std::vector<std::string> names;
    for (const eScopeSupport* scope : unit->_getScope_nd())
      if (!embeddedScopesBuilder::isEmbeddedScopeOrPredefinedObjectInterface(*scope))
        names.push_back(toUtf8(scope->nameWithNamespace()));
    return names;
  }
  // The implementations of the goal: added last, first.
  const std::vector<eClassImplementation*>& goalImplementations() const {
    return unit->_getDelayedClassImplementation_nd();
  }

  CheckerRun run;
  CheckerRun branchRun;  // the parser of the branches' sources
  unit::eCompilationUnit* unit = nullptr;
  std::vector<std::u16string> includes;
  IncludeDirectiveHandler onInclude = [this](const syntax::cursor*, std::u16string_view name,
                                                  unit::eCompilationUnit&) {
    includes.emplace_back(name);
  };
};

TEST_F(Translation, ANewUnitHoldsTheEmbeddedScopesAndTheRootNamespace) {
  unit::eCompilationUnit& u = translate("");
  EXPECT_EQ(u.getGlobalClassDeclaration().originalName(), u"_global");
  ASSERT_NE(u.tryGetBuiltinClassDeclaration(), nullptr);
  EXPECT_EQ(u.getBuiltinClassDeclaration().originalName(), u"_builtIn");
  EXPECT_EQ(u.getObjectInterfaceDefinition().originalName(), u"object");
  ASSERT_EQ(u._getNamespace_nd().size(), 1u);
  EXPECT_TRUE(eTools::isRootNamespace(u._getNamespace_nd()[0]));
  EXPECT_TRUE(goalImplementations().empty()) << "no goal, no implementations of the goal";
  // The built-in class's members are found through its names table.
  EXPECT_EQ(u.getBuiltinClassDeclaration().getNonDomain_nd(intern(u"toterm"), 1).size(), 3u);
  EXPECT_EQ(u.getBuiltinClassDeclaration().getDomain_nd(intern(u"integer")).size(), 1u);
}

TEST_F(Translation, NamespaceDeclarations) {
  translate(
      "namespace a\\b\ninterface i\nend interface i\n"
      "namespace \\\ninterface j\nend interface j\n"
      "namespace c\\\ninterface k\nend interface k\n");
  EXPECT_EQ(scopeNames(), (std::vector<std::string>{"a\\b\\i", "j", "c\\k"}));
  // The root namespace is known once.
  ASSERT_EQ(unit->_getNamespace_nd().size(), 3u);
  EXPECT_EQ(toUtf8(eTools::namespace2Message2(unit->_getNamespace_nd()[1].tail())), "a\\b");
}

TEST_F(Translation, EveryFileStartsInTheRootNamespace) {
  translate("namespace a\n");
  y2eTranslator::y2e_Translate_addition(run.c, run.parse("interface i\nend interface i\n"), *unit, onInclude);
  EXPECT_EQ(scopeNames(), (std::vector<std::string>{"i"}));
}

TEST_F(Translation, AGoalAddsTheImplementationsOfTheGlobalAndBuiltInClass) {
  translate("goal\n    succeed.\n");
  EXPECT_EQ(unit->getGlobalClassDeclaration().getNonDomain_nd().size(), 1u);
  ASSERT_EQ(goalImplementations().size(), 2u);
  EXPECT_EQ(goalImplementations()[0]->originalName(), u"_builtIn");
  EXPECT_EQ(goalImplementations()[1]->originalName(), u"_global");
  EXPECT_EQ(goalImplementations()[1]->getClauseFamily_nd().size(), 1u);
  EXPECT_NE(unit->tryGetGoalInfo(), nullptr);
  eClassImplementation* global = goalImplementations()[1];
  EXPECT_TRUE(global->explicitlyOpenedNamespaceList().empty()) << "a goal in the root namespace opens nothing";
}

TEST_F(Translation, AGoalInANamespaceOpensIt) {
  translate("namespace a\ngoal\n    succeed.\n");
  eClassImplementation* global = goalImplementations()[1];
  ASSERT_EQ(global->explicitlyOpenedNamespaceList().size(), 1u);
  EXPECT_EQ(toUtf8(eTools::namespace2Message2(global->explicitlyOpenedNamespaceList()[0].tail())), "a");
}

TEST_F(Translation, TheGoalsLinkNameFollowsTheTarget) {
  translate("goal\n    succeed.\n");
  const eMemberDeclaration* goal = unit->getGlobalClassDeclaration().getNonDomain_nd()[0];
  EXPECT_EQ(eTools::getMemberInfo(goal)->originalName(), u"goal");
  EXPECT_EQ(y2eTranslator::getZarnikGoalLinkName(run.c).text(), u"_ZARNIK_Goal");
  auto x64 = std::make_shared<CompilerOptions>(CompilerOptions::newDefault(nullptr));
  x64->parse(u"/MACH:X64");
  run.c.state.initiate(x64);
  EXPECT_EQ(y2eTranslator::getZarnikGoalLinkName(run.c).text(), u"ZARNIK_Goal");
}

TEST_F(Translation, ABranchThatLeavesAnotherNamespaceNeedsItDeclaredAgain) {
  struct row {
    const char* branch;
    const char* following;
    std::vector<std::string> findings;
  };
  for (const row& r : {
           row{"namespace a\n", "interface i\nend interface i\n", {"200 1:1 Namespace 'a' declaration is expected"}},
           row{"namespace a\\b\n", "namespace a\\b\n", {}},
           row{"namespace a\n", "", {}},
           row{"interface j\nend interface j\n", "interface i\nend interface i\n", {}},
       }) {
    translate("");
    branch(r.branch, r.following);
    std::vector<std::string> found = run.findings();
    // The position is that of the following unit in the branch's source.
    for (std::string& f : found) f.replace(f.find(' ') + 1, f.find(' ', f.find(' ') + 1) - f.find(' ') - 1, "1:1");
    EXPECT_EQ(found, r.findings) << r.branch;
    EXPECT_TRUE(eTools::isRootNamespace(run.c.translator.currentNamespace)) << "put back";
  }
}

TEST_F(Translation, OptionsInABranchAreIgnored) {
  translate("");
  branch("#options \"/w:3\"\n");
  EXPECT_EQ(run.findings(), (std::vector<std::string>{"156 1:1 The 'directive #options' is ignored here"}));
}

TEST_F(Translation, ExportedScopesTakeTheNamespaceInForce) {
  translate("namespace a\\b\n#export s, b\\t, c\\u, \\a\\b\\v\n");
  std::vector<std::string> stored;
  for (const eScopeExpr* scope : unit->_getExportClasses_nd()) stored.push_back(toUtf8(eTools::scopeExpr2Message(scope)));
  EXPECT_EQ(stored, (std::vector<std::string>{"a\\b\\s", "a\\b\\t", "c\\u", "a\\b\\v"}));
}

TEST_F(Translation, PostfixNamespaces) {
  auto path = [&](std::initializer_list<std::u16string_view> names) {
    ListBuilder b(run.c.treeContext.arena());
    for (auto n : names) b.append(eTree::make<eNamespaceName>(run.c.treeContext, syntax::cursor{}, intern(n), n));
    return b.list<const eNamespaceName*>();
  };
  EXPECT_TRUE(y2eTranslator::isPostfixNS(path({u"b"}), path({u"\\", u"a", u"b"})));
  EXPECT_TRUE(y2eTranslator::isPostfixNS(path({u"a", u"b"}), path({u"\\", u"a", u"b"})));
  EXPECT_FALSE(y2eTranslator::isPostfixNS(path({u"c"}), path({u"\\", u"a", u"b"})));
  EXPECT_FALSE(y2eTranslator::isPostfixNS(path({u"x"}), path({u"x", u"y", u"x"}))) << "the first match commits";
  EXPECT_TRUE(y2eTranslator::isPostfixNS(path({}), path({})));
  EXPECT_FALSE(y2eTranslator::isPostfixNS(path({}), path({u"a"})));
}

}  // namespace
}  // namespace zrk::compiler::testing

// Class implementations to their class declarations with the comparison
// of parameter lists, inherits of the own class, opened namespaces, and
// the member passes that must not link a member twice.
#include "compiler/Semantics/MemberLinking/tests/memberLinkingFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;
using Lines = std::vector<std::string>;

TEST_F(memberLinkingTest, ImplementationWithoutDeclaration) {
  eClassImplementation& lonely = genericImplementation(u"lonely", {}, 12);
  link_ImplementationToClassAll(linker);
  EXPECT_EQ(linkerMessages(), Lines{"223 12 A class declaration is not found for the implementation 'lonely'"});
  EXPECT_EQ(lonely.tryGetClassDeclaration(), nullptr);
}

TEST_F(memberLinkingTest, ParameterCountAndNames) {
  struct row {
    const char* what;
    List<const eTypeExpression*> declared;
    List<const eTypeExpression*> implemented;
    Lines messages;
  };
  const std::vector<row> rows = {
      {"same names", types({parameterAt(u"A", 3)}), types({parameterAt(u"A", 5)}), {}},
      {"count differs, first pair accepted",
       types({parameterAt(u"A", 3), parameterAt(u"B", 3)}),
       types({parameterAt(u"A", 5)}),
       {"331 5 The implementation 'c{A}' has a different number of arguments than the declaration 'c{A,B}' (see 3)"}},
      {"name differs",
       types({parameterAt(u"A", 3)}),
       types({parameterAt(u"B", 5)}),
       {"330 5 The parameter 'B' is not the same as in the declaration 'A' (see 3)"}},
      {"anonymous on both sides differs",
       types({anonymousAt(3)}),
       types({anonymousAt(5)}),
       {"330 5 The parameter '_#2' is not the same as in the declaration '_' (see 3)"}},
  };
  for (const row& r : rows) {
    unit::eCompilationUnit unit{ctx, at(1, 1)};
    unit.addGlobalClassDeclaration(newC(u"_global"));
    auto* declaration = eClassDeclaration::_new(ctx, scopeExpr(u"c", {}, r.declared, 3),
                                                make<eScopeExprOpt::noScope>(ctx), at(91, 1), {});
    unit.addClassDeclaration(*declaration);
    auto* implementation = eClassImplementation::_new(ctx, scopeExpr(u"c", {}, r.implemented, 5), at(92, 1), {});
    unit.addClassImplementation(*implementation);
    unit.actualizeImplementationsTable();
    linker.clear();
    linker.initiate(unit);
    size_t before = linkerMessages().size();
    link_ImplementationToClassAll(linker);
    Lines all = linkerMessages();
    EXPECT_EQ(Lines(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), r.messages) << r.what;
    EXPECT_EQ(implementation->tryGetClassDeclaration(), declaration) << r.what;
    // Linked once: a second run neither looks up nor compares again.
    link_ImplementationToClassAll(linker);
    EXPECT_EQ(linkerMessages().size(), all.size()) << r.what;
  }
}

TEST_F(memberLinkingTest, InheritingTheOwnClassIsDropped) {
  eClassDeclaration& own = classDecl(u"own", {}, 3);
  eClassImplementation& implementation = genericImplementation(u"own", {}, 5);
  implementation.setClassDeclaration(own);
  const eScopeExpr* inherited = refer(own, {}, 7);
  implementation.addInheritedClass(inherited);
  check_InheritsRefToItself(linker, implementation, inherited);
  EXPECT_EQ(linkerMessages(),
            Lines{"213 7 The name 'own' in supports/predicates from/opens/inherits/resolve equals to the scope name"});
  EXPECT_TRUE(implementation.getInheritedClassList().empty());
}

TEST_F(memberLinkingTest, NamespacesOpenedAndPresent) {
  namespacePath ab = path({u"\\", u"a", u"b"});
  cu.addNamespace(ab);
  EXPECT_TRUE(isSameNamespaceOrPrefix(path({u"\\", u"a"}), ab));
  EXPECT_TRUE(isSameNamespaceOrPrefix({}, ab));
  EXPECT_FALSE(isSameNamespaceOrPrefix(path({u"\\", u"a", u"b", u"c"}), ab));
  EXPECT_TRUE(isNamespacePresent(path({u"\\", u"a"}), cu));
  EXPECT_FALSE(isNamespacePresent(path({u"\\", u"x"}), cu));

  // Two unknown opened namespaces: one message, for the first.
  eClassDeclaration& c = classDecl(u"c", {}, 3);
  c.addOpenedNamespace(path({u"\\", u"x"}));
  c.addOpenedNamespace(path({u"\\", u"y"}));
  cu.addNamespace(path({u"\\"}));
  checkNamespaceContext_eScope(linker, c, cu);
  EXPECT_EQ(linkerMessages(), Lines{"218 1 Unknown namespace 'x\\'"});

  // An opened name that is a declared namespace becomes an opened namespace.
  const eScopeExpr* opened = scopeExpr(u"b", path({u"a"}), {}, 9);
  c.addOpenedScope(opened);
  EXPECT_EQ(eTools::namespace2Message(_scopeExpr2Namespace(linker, opened)), u"a\\b\\");
  checkOpenScopeExpr_and_onlyLinkNS(linker, opened, c);
  EXPECT_TRUE(c.getOpenedScope_nd().empty());
  EXPECT_NE(opened->info->tryGetScope(), nullptr);
  EXPECT_TRUE(opened->info->tryGetScope()->errorFlag());
  EXPECT_EQ(linkerMessages().size(), 1u);
}

}  // namespace
}  // namespace zrk::compiler::testing

namespace zrk::compiler::testing {
namespace {

using namespace semantics;
using Lines = std::vector<std::string>;

TEST_F(memberLinkingTest, OpenedClassesItselfAndUnknownNames) {
  cu.addNamespace(path({u"\\"}));
  eClassDeclaration& a = classDecl(u"a", {}, 3);
  eClassDeclaration& c = classDecl(u"c", {}, 4);
  const eScopeExpr* openA = written(u"a", {}, 6);
  const eScopeExpr* openSelf = written(u"c", {}, 7);
  const eScopeExpr* openNothing = written(u"nosuch", {}, 8);
  for (const eScopeExpr* opened : {openA, openSelf, openNothing}) c.addOpenedScope(opened);
  currentScopeGuard current(linker, &c);
  link_eScope_OpenScopeExprAll(linker, c);
  EXPECT_EQ(openA->info->tryGetScope(), &a);
  EXPECT_EQ(openSelf->info->tryGetScope(), &c) << "stays bound and opened";
  EXPECT_EQ(openNothing->info->tryGetScope(), nullptr);
  EXPECT_EQ(c.getOpenedScope_nd().size(), 3u);
  EXPECT_EQ(linkerMessages(),
            (Lines{"213 7 The name 'c' in supports/predicates from/opens/inherits/resolve equals to the scope name",
                   "218 8 Unknown class/interface/namespace 'nosuch'"}));
}

TEST_F(memberLinkingTest, ConstructionInterfacesOfNewClasses) {
  cu.addNamespace(path({u"\\"}));
  eInterfaceDefinition& i = interface(u"i", {}, 3);
  auto* known = eClassDeclaration::_new(ctx, scopeExpr(u"k", {}, {}, 4),
                                        make<eScopeExprOpt::scope>(ctx, written(u"i", {}, 4)), at(91, 1), {});
  cu.addClassDeclaration(*known);
  auto* unknown = eClassDeclaration::_new(ctx, scopeExpr(u"u", {}, {}, 5),
                                          make<eScopeExprOpt::scope>(ctx, written(u"ni", {}, 5)), at(91, 1), {});
  cu.addClassDeclaration(*unknown);
  link_ConstructionInterfaceAll(linker);
  EXPECT_EQ(known->tryGetConstructionInterface(), &i);
  const eScopeExpr* fallback = unknown->constructionInterface()->as<eScopeExprOpt::scope>()->value;
  ASSERT_NE(fallback->info->tryGetScope(), nullptr);
  EXPECT_TRUE(fallback->info->tryGetScope()->errorFlag());
  EXPECT_EQ(linkerMessages(), Lines{"218 5 Unknown interface 'ni'"});
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
}

}  // namespace
}  // namespace zrk::compiler::testing

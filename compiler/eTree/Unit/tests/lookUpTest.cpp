// Finding interfaces and classes by a written scope expression: the
// candidates of a namespace context, the choice among several and its
// ambiguity report, the class-or-interface preference and the reports of
// scopes not found.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {
namespace {

class lookUpTest : public unitTest {
 protected:
  std::vector<namespacePath> context(std::initializer_list<namespacePath> paths) { return paths; }
  namespacePath root() { return path({u"\\"}); }
};

TEST_F(lookUpTest, ANameInTheCurrentNamespaceWinsWhenTheContextIsOnlyThatAndTheRoot) {
  classDecl(u"c", path({u"a"}), 11);
  auto& inB = classDecl(u"c", path({u"b"}), 12);
  auto& user = classDecl(u"user", path({u"b"}), 13);
  auto ctxPaths = context({path({u"a"}), path({u"b"})});
  // The whole context is not the current namespace: without explicit opens
  // the name is ambiguous.
  EXPECT_EQ(lineOf(cu.lookUpClass_silent(written(u"c"), ctxPaths, &user)), 11u);
  EXPECT_EQ(reports(), (std::vector<reported>{{217, "Ambiguous name usage 'c'", 50, {11, 12}}}));
  // The current namespace and the root: the one in the current namespace.
  size_t before = collected().size();
  auto here = context({path({u"b"}), root()});
  EXPECT_EQ(cu.lookUpClass_silent(written(u"c"), here, &user), &inB);
  EXPECT_EQ(collected().size(), before);
}

TEST_F(lookUpTest, TheExplicitlyOpenedNamespacesDecideNext) {
  classDecl(u"c", path({u"a"}), 11);
  auto& inB = classDecl(u"c", path({u"b"}), 12);
  auto& user = classDecl(u"user", path({u"x"}), 13);
  user.addOpenedNamespace(path({u"b"}));
  auto ctxPaths = context({path({u"a"}), path({u"b"})});
  EXPECT_EQ(cu.lookUpClass_silent(written(u"c"), ctxPaths, &user), &inB);
  EXPECT_TRUE(collected().empty());
}

TEST_F(lookUpTest, AnAmbiguousClassNameGivesTheFirstAndTwoSeeAlsos) {
  auto& first = classDecl(u"c", path({u"a"}), 11);
  classDecl(u"c", path({u"b"}), 12);
  classDecl(u"c", path({u"d"}), 14);
  auto& user = classDecl(u"user", path({u"x"}), 13);
  user.addOpenedNamespace(path({u"a"}));
  user.addOpenedNamespace(path({u"b"}));
  auto ctxPaths = context({path({u"a"}), path({u"b"}), path({u"d"})});
  EXPECT_EQ(cu.lookUpClass(written(u"C"), ctxPaths, &user), &first);
  EXPECT_EQ(reports(), (std::vector<reported>{{217, "Ambiguous name usage 'C'", 50, {11, 12}}}));
  // Without a current scope only the current-namespace rule is tried.
  EXPECT_EQ(cu.lookUpClass_silent(written(u"c"), ctxPaths, nullptr), &first);
  EXPECT_EQ(reports(1).size(), 1u);
}

TEST_F(lookUpTest, AWrittenPathIsResolvedInTheContext) {
  auto& deep = classDecl(u"c", path({u"a", u"b"}), 11);
  struct row {
    const char* name;
    namespacePath writtenPath;
    std::vector<namespacePath> context;
    eScopeSupport* found;
  };
  for (const row& r : {
           row{"as written", path({u"a", u"b"}), {}, &deep},
           row{"from the root", path({u"\\", u"a", u"b"}), {}, &deep},
           row{"context then path", path({u"b"}), {path({u"a"})}, &deep},
           row{"trailing part of the context", path({u"b"}), {path({u"a", u"b"})}, &deep},
           row{"bare name in the context", {}, {path({u"a", u"b"})}, &deep},
           row{"bare name outside", {}, {path({u"a"})}, nullptr},
           row{"wrong path", path({u"a"}), {path({u"b"})}, nullptr},
           row{"leading part is not enough", path({u"a"}), {path({u"a", u"b"})}, nullptr},
           row{"from the root, not in the context", path({u"\\", u"b"}), {path({u"a"})}, nullptr},
       }) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(cu.lookUpClass_silent(written(u"c", r.writtenPath), r.context, nullptr), r.found);
  }
  EXPECT_TRUE(collected().empty());
}

TEST_F(lookUpTest, KindsAndVisibilityLimitTheCandidates) {
  auto& i = interface(u"shape", {}, 11);
  auto& c = classDecl(u"circle", {}, 12);
  EXPECT_EQ(cu.lookUpInterface_silent(written(u"shape"), {}, nullptr), &i);
  EXPECT_EQ(cu.lookUpClass_silent(written(u"shape"), {}, nullptr), nullptr);
  EXPECT_EQ(cu.lookUpInterface_silent(written(u"circle"), {}, nullptr), nullptr);
  c.isVisible(false);
  EXPECT_EQ(cu.lookUpClass_silent(written(u"circle"), {}, nullptr), nullptr);
  EXPECT_FALSE(cu.existsClassOrInterface(written(u"circle"), {}));
  EXPECT_TRUE(cu.existsClassOrInterface(written(u"shape"), {}));
}

TEST_F(lookUpTest, ClassOrInterfacePrefersTheCurrentNamespace) {
  auto& outside = classDecl(u"s", path({u"a"}), 11);
  auto& inside = interface(u"s", path({u"b"}), 12);
  auto& user = classDecl(u"user", path({u"b"}), 13);
  auto& rootUser = classDecl(u"rootUser", {}, 14);
  auto ctxPaths = context({path({u"a"}), path({u"b"})});
  EXPECT_EQ(cu.lookUpClassOrInterface_silent(written(u"s"), ctxPaths, &user), &inside);
  // From the root namespace the class comes first.
  EXPECT_EQ(cu.lookUpClassOrInterface_silent(written(u"s"), ctxPaths, &rootUser), &outside);
  // Only an interface outside, a class inside: the class.
  auto& onlyI = interface(u"t", path({u"a"}), 15);
  auto& onlyC = classDecl(u"t", path({u"b"}), 16);
  EXPECT_EQ(cu.lookUpClassOrInterface_silent(written(u"t"), ctxPaths, &user), &onlyC);
  onlyC.isVisible(false);
  EXPECT_EQ(cu.lookUpClassOrInterface_silent(written(u"t"), ctxPaths, &user), &onlyI);
  EXPECT_TRUE(collected().empty());
}

TEST_F(lookUpTest, ANameNoVisibleScopeBearsIsReportedByKind) {
  struct row {
    const char* name;
    std::function<eScopeSupport*(const eScopeExpr*)> lookUp;
    std::string text;
  };
  for (const row& r : {
           row{"interface", [&](const eScopeExpr* s) { return cu.lookUpInterface(s, {}, nullptr); },
               "Unknown interface 'x\\Nope'"},
           row{"class", [&](const eScopeExpr* s) { return cu.lookUpClass(s, {}, nullptr); },
               "Unknown class 'x\\Nope'"},
           row{"either", [&](const eScopeExpr* s) { return cu.lookUpClassOrInterface(s, {}, nullptr); },
               "Unknown class/interface 'x\\Nope'"},
       }) {
    SCOPED_TRACE(r.name);
    size_t before = collected().size();
    EXPECT_EQ(r.lookUp(written(u"Nope", path({u"x"}))), nullptr);
    EXPECT_EQ(reports(before), (std::vector<reported>{{218, r.text, 50, {}}}));
  }
  EXPECT_EQ(cu.lookUpClass_silent(written(u"Nope"), {}, nullptr), nullptr);
  EXPECT_EQ(collected().size(), 3u);
}

TEST_F(lookUpTest, ExistenceNeverReportsEvenWhenAmbiguous) {
  classDecl(u"c", path({u"a"}), 11);
  classDecl(u"c", path({u"b"}), 12);
  EXPECT_TRUE(cu.existsClassOrInterface(written(u"c"), context({path({u"a"}), path({u"b"})})));
  EXPECT_TRUE(collected().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing

// The name conflicts between the scopes of a unit (c221): scope against
// scope of the same name and namespace, class against interface unless
// the class constructs objects, scope against a namespace that continues
// its own with its name.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/scopeNameConflicts.h"
#include "compiler/eTree/Unit/tests/unitFixture.h"

namespace zrk::compiler::testing {
namespace {

using namespace conflictChecker;

class scopeNameConflictsTest : public unitTest {
 protected:
  // A namespace path whose components lie on the lines given.
  namespacePath pathAt(std::initializer_list<std::pair<std::u16string_view, uint32_t>> names) {
    ListBuilder b(ctx.arena());
    for (auto [n, line] : names) b.append(make<eNamespaceName>(ctx, at(line, 7), folded(n), n));
    return b.list<const eNamespaceName*>();
  }
  // Checked and filed as the tree builder does.
  bool fileInterface(eInterfaceDefinition& s) {
    if (!checkInterfaceUnitNamesConflict(s, cu)) return false;
    cu.addInterfaceDefinition(s);
    return true;
  }
  bool fileClass(eClassDeclaration& s) {
    if (!checkClassUnitNamesConflict(s, cu)) return false;
    cu.addClassDeclaration(s);
    return true;
  }
  bool fileImplementation(eClassImplementation& s) {
    if (!checkImplementUnitNamesConflict(s, cu)) return false;
    cu.addClassImplementation(s);
    return true;
  }
};

TEST_F(scopeNameConflictsTest, AScopeNamedAsTheNextComponentOfANamespaceConflicts) {
  cu.addNamespace(pathAt({{u"p", 2}, {u"N", 3}, {u"q", 4}}));
  EXPECT_FALSE(fileClass(newC(u"n", path({u"P"}), 11)));
  EXPECT_FALSE(fileInterface(newI(u"N", path({u"p"}), 12)));
  EXPECT_EQ(reports(), (std::vector<reported>{
                           {221, "Several classes, interfaces and/or namespaces have the same name 'P\\n'", 11, {3}},
                           {221, "Several classes, interfaces and/or namespaces have the same name 'p\\N'", 12, {3}}}));
  // Another component and the root namespace: no conflict; a longer
  // namespace path that the unit continues: a conflict.
  EXPECT_TRUE(fileClass(newC(u"q", path({u"p"}), 13)));
  EXPECT_FALSE(fileClass(newC(u"q", path({u"p", u"n"}), 14)));
  cu.addNamespace(pathAt({{u"p", 5}}));
  EXPECT_TRUE(fileClass(newC(u"p", {}, 15)));
  EXPECT_EQ(reports(2), (std::vector<reported>{{221,
                                                "Several classes, interfaces and/or namespaces have the same name "
                                                "'p\\n\\q'",
                                                14,
                                                {4}}}));
}

TEST_F(scopeNameConflictsTest, ScopesOfOneNameAndNamespaceConflictWithTheFirstAsSeeAlso) {
  struct row {
    const char* name;
    scopeKind first;
    scopeKind second;
    bool conflicts;
  };
  for (const row& r : {
           row{"two classes", scopeKind::classDeclaration, scopeKind::classDeclaration, true},
           row{"two interfaces", scopeKind::interface, scopeKind::interface, true},
           row{"two implementations", scopeKind::implementation, scopeKind::implementation, true},
           row{"class then interface", scopeKind::classDeclaration, scopeKind::interface, true},
           row{"interface then class", scopeKind::interface, scopeKind::classDeclaration, true},
           row{"class and implementation", scopeKind::classDeclaration, scopeKind::implementation, false},
           row{"implementation and class", scopeKind::implementation, scopeKind::classDeclaration, false},
       }) {
    SCOPED_TRACE(r.name);
    auto& global2 = newC(u"_global");
    unit::eCompilationUnit fresh(ctx, at(1, 1));
    fresh.addGlobalClassDeclaration(global2);
    auto file = [&](scopeKind kind, std::u16string_view name, namespacePath ns, uint32_t line) {
      switch (kind) {
        case scopeKind::interface: {
          auto& s = newI(name, ns, line);
          if (!checkInterfaceUnitNamesConflict(s, fresh)) return false;
          fresh.addInterfaceDefinition(s);
          return true;
        }
        case scopeKind::classDeclaration: {
          auto& s = newC(name, ns, line);
          if (!checkClassUnitNamesConflict(s, fresh)) return false;
          fresh.addClassDeclaration(s);
          return true;
        }
        case scopeKind::implementation: {
          auto& s = newM(name, ns, line);
          if (!checkImplementUnitNamesConflict(s, fresh)) return false;
          fresh.addClassImplementation(s);
          return true;
        }
      }
      return false;
    };
    size_t before = collected().size();
    ASSERT_TRUE(file(r.first, u"s", path({u"n"}), 11));
    EXPECT_TRUE(file(r.second, u"S", path({u"m"}), 12));  // another namespace
    EXPECT_EQ(file(r.second, u"S", path({u"N"}), 13), !r.conflicts);
    std::vector<reported> want;
    if (r.conflicts)
      want.push_back({221, "Several classes, interfaces and/or namespaces have the same name 'N\\S'", 13, {11}});
    EXPECT_EQ(reports(before), want);
  }
}

TEST_F(scopeNameConflictsTest, AClassWithAConstructionInterfaceOfItsNameIsAcceptedUntilLinked) {
  auto& own = newI(u"shape", {}, 11);
  auto& shape = newC(u"shape", {}, 12, &own);
  EXPECT_TRUE(fileClass(shape));
  EXPECT_TRUE(fileInterface(own));
  // The interface first, the class second: accepted as well.
  auto& i2 = newI(u"box", {}, 13);
  EXPECT_TRUE(fileInterface(i2));
  auto& c2 = newC(u"box", {}, 14, &i2);
  EXPECT_TRUE(fileClass(c2));
  EXPECT_TRUE(collected().empty());
  // Once linked, every other interface of the name is reported.
  auto& other = newI(u"shape", {}, 15);
  cu.addInterfaceDefinition(other);
  cu.addInterfaceDefinition(newI(u"shape", path({u"elsewhere"}), 16));
  checkClassAndInterfaceConflicts(shape, own, cu);
  EXPECT_EQ(reports(), (std::vector<reported>{
                           {221, "Several classes, interfaces and/or namespaces have the same name 'shape'", 12, {15}}}));
}

}  // namespace
}  // namespace zrk::compiler::testing

// The compilation unit's look-ups for conditions: the built-in class, and
// classes and interfaces by written expression with no namespace context.
#include <gtest/gtest.h>

#include "compiler/eTree/Unit/tests/unitFixture.h"
#include "compiler/eTree/Unit/unitConditionScopes.h"

namespace zrk::compiler::testing {
namespace {

class unitConditionScopesTest : public unitTest {
 protected:
  unitConditionScopesTest() { cu.addBuiltinClassDeclaration(builtIn); }
  eClassDeclaration& builtIn = newC(u"builtIn");
  unit::unitConditionScopes scopes{cu};
};

TEST_F(unitConditionScopesTest, ClassesAndInterfacesByWrittenName) {
  eClassDeclaration& c = classDecl(u"c", {}, 11);
  eInterfaceDefinition& i = interface(u"i", {}, 12);
  eClassDeclaration& inN = classDecl(u"d", path({u"n"}), 13);
  EXPECT_EQ(&scopes._getBuiltinClassDeclaration(), &builtIn);
  EXPECT_EQ(scopes._lookUpClass_silent(written(u"c"), nullptr), &c);
  EXPECT_EQ(scopes._lookUpInterface_silent(written(u"c"), nullptr), nullptr);
  EXPECT_EQ(scopes._lookUpInterface_silent(written(u"i"), &c), &i);
  EXPECT_EQ(scopes._lookUpClassOrInterface_silent(written(u"i"), nullptr), &i);
  EXPECT_EQ(scopes._lookUpClassOrInterface_silent(written(u"nowhere"), nullptr), nullptr);
  EXPECT_EQ(scopes._lookUpClass_silent(written(u"d"), nullptr), nullptr) << "no path: the root namespace";
  EXPECT_EQ(scopes._lookUpClass_silent(written(u"d", path({u"n"})), nullptr), &inN);
  EXPECT_TRUE(reports().empty());
}

}  // namespace
}  // namespace zrk::compiler::testing

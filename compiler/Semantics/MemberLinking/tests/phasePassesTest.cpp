// The ordinary and the implementation pass of the phase on one directly
// built unit, everything made in one compilation: each member is linked in
// exactly one pass (an unknown type name reported once), an implementation
// finds its declaration only in the implementation pass, and an
// implementation without one gives c223.
#include "compiler/Semantics/MemberLinking/tests/compilationFixture.h"

namespace zrk::compiler::testing {
namespace {

using phasePassesTest = compilationUnitTest;

TEST_F(phasePassesTest, EachMemberIsLinkedInOnePass) {
  auto* interface = eInterfaceDefinition::_new(ctx, scopeExpr(u"i", 2), at(2), {});
  cu.addInterfaceDefinition(*interface);
  interface->addMember_withCheck(predicateOfUnknown(*interface, u"p", u"nosuch1", 3));
  eClassDeclaration& declaration = classDeclaration(u"c", 5);
  cu.addClassDeclaration(declaration);
  declaration.addMember_withCheck(predicateOfUnknown(declaration, u"q", u"nosuch2", 6));
  auto* implementation = eClassImplementation::_new(ctx, scopeExpr(u"c", 8), at(8), {});
  cu.addClassImplementation(*implementation);
  implementation->addMember_withCheck(predicateOfUnknown(*implementation, u"r", u"nosuch3", 9));

  semanticsAnalysis::semanticAnalyser(compilation, cu, false);
  EXPECT_EQ(messages(), (Lines{"205 3 Unknown domain/interface 'nosuch1'", "205 6 Unknown domain/interface 'nosuch2'"}));
  EXPECT_EQ(implementation->tryGetClassDeclaration(), nullptr) << "held back in the ordinary pass";

  cu.actualizeImplementationsTable();
  semanticsAnalysis::semanticAnalyser(compilation, cu, true);
  EXPECT_EQ(messages(), (Lines{"205 3 Unknown domain/interface 'nosuch1'", "205 6 Unknown domain/interface 'nosuch2'",
                               "205 9 Unknown domain/interface 'nosuch3'"}));
  EXPECT_EQ(implementation->tryGetClassDeclaration(), &declaration);
  EXPECT_FALSE(compilation.linker.isInitiated());
}

TEST_F(phasePassesTest, ImplementationWithoutDeclaration) {
  auto* implementation = eClassImplementation::_new(ctx, scopeExpr(u"main", 4), at(4), {});
  cu.addClassImplementation(*implementation);
  bothPasses();
  EXPECT_EQ(messages(), Lines{"223 4 A class declaration is not found for the implementation 'main'"});
}

}  // namespace
}  // namespace zrk::compiler::testing

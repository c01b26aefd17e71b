// The phase driver: the passes, the unused type parameters reported at
// the end of the ordinary pass, and the linker cleared on every way out.
#include <gtest/gtest.h>

#include <functional>

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/Semantics/tests/linkFixture.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"

namespace zrk::compiler::testing {
namespace {

using namespace semantics;

class semanticAnalysisTest : public linkTest {
 protected:
  void run(bool implementationsStep) { semanticsAnalysis::semanticAnalyser(linker, cu, implementationsStep); }
  List<const eTypeExpression*> parameterT(uint32_t line) { return makeList(ctx.arena(), {variable(u"T", true, line)}); }
};

TEST_F(semanticAnalysisTest, AnUnusedTypeParameterOfADeclarationIsReportedOnceNeverOfAnImplementation) {
  // The implementation pass reports only the implementation's missing
  // class declaration.
  genericInterface(u"unused", parameterT(3), 3);
  eInterfaceDefinition& usedByMember = genericInterface(u"used", parameterT(4), 4);
  predicateOf(usedByMember, u"p", makeList(ctx.arena(), {variable(u"T", true, 20)}), eMemberKind::objectMember, 20);
  genericImplementation(u"unused", parameterT(5), 5);
  run(false);
  EXPECT_EQ(reports(), (std::vector<reported>{{352, "Unused type parameter '@T'", 3, {}}}));
  cu.actualizeImplementationsTable();
  run(true);
  EXPECT_EQ(codes(), (std::vector<uint32_t>{352, 223}));
}

TEST_F(semanticAnalysisTest, TheOrdinaryPassReportsWhatTheDeclarationsGetWrong) {
  struct row {
    std::string program;
    std::function<void()> declare;
    std::vector<reported> messages;
  };
  const std::vector<row> rows = {
      {"predicates p : (foo X).",
       [&] {
         eClassDeclaration& c = classDecl(u"c", {}, 2);
         predicateOf(c, u"p", makeList(ctx.arena(), {named(u"foo", 20)}), eMemberKind::classMember, 20);
       },
       {{205, "Unknown domain/interface 'foo'", 20, {}}}},
      {"class c : nosuch (the phase stops after step 1: no c352 for i)",
       [&] {
         auto* c = eClassDeclaration::_new(ctx, scopeExpr(u"c", {}, {}, 2),
                                           make<eScopeExprOpt::scope>(ctx, written(u"nosuch", {}, 2)), at(91, 1), {});
         cu.addClassDeclaration(*c);
         genericInterface(u"i", makeList(ctx.arena(), {variable(u"T", true, 3)}), 3);
       },
       {{218, "Unknown interface 'nosuch'", 2, {}}}},
      {"interface j supports gi, gi generic",
       [&] {
         genericInterface(u"gi", makeList(ctx.arena(), {variable(u"T", true, 3)}), 3);
         interface(u"j", {}, 4).addSupportedInterface(written(u"gi", {}, 4));
       },
       {{219, "The interface 'gi{@T}' takes 1 argument(s)", 4, {3}}, {352, "Unused type parameter '@T'", 3, {}}}},
      {"domains d1 = d2. d2 = d1.",
       [&] {
         eClassDeclaration& c = classDecl(u"c", {}, 2);
         domainIn(c, u"d1", named(u"d2", 10), 10);
         domainIn(c, u"d2", named(u"d1", 11), 11);
       },
       {{211, "Recursive declaration 'd1'", 10, {}}}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.program);
    const size_t before = collected().size();
    r.declare();
    run(false);
    EXPECT_EQ(reports(before), r.messages);
    cu.finish_compile1Source();
    cu.addGlobalClassDeclaration(newC(u"_global"));
  }
}

TEST_F(semanticAnalysisTest, TheLinkerIsClearedAfterEachPass) {
  run(false);
  EXPECT_FALSE(linker.isInitiated());
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  EXPECT_EQ(linker.tryGetClauseInfo(), nullptr);
  EXPECT_FALSE(linker.currentClauseNameOpt);
  EXPECT_FALSE(linker.currentConstantOpt);
}

TEST_F(semanticAnalysisTest, AnExceptionFromAStepStillClearsTheLinker) {
  // A unit without the object interface: the fallback of an unknown
  // exported class cannot be made, and the step raises.
  unit::eCompilationUnit bare{ctx, at(1, 1)};
  eClassDeclaration& bareGlobal = newC(u"_global");
  bare.addGlobalClassDeclaration(bareGlobal);
  bare.addExportClassesWithCheck(written(u"nosuch", {}, 40));
  eClassDeclaration& scope = newC(u"c", {}, 2);
  linker.typeExprOperators_nd.push_back(eTermReferenceInfo::_private_new(ctx, integral(1)));
  linker.factTerm_nd.push_back(eNamedTermInfo::_new(ctx, at(9, 1)));
  linker.setCurrentScope(&scope);
  EXPECT_ANY_THROW(semanticsAnalysis::semanticAnalyser(linker, bare, false));
  EXPECT_EQ(codes().front(), 218u);
  EXPECT_FALSE(linker.isInitiated());
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
  EXPECT_TRUE(linker.typeExprOperators_nd.empty());
  EXPECT_TRUE(linker.factTerm_nd.empty());
}

TEST_F(semanticAnalysisTest, TheLightSemanticsMarkLastsFromAnOrdinaryPassToTheNextImplementationPass) {
  linker.isImplementationsLightSemanticOnly = true;
  run(false);
  EXPECT_FALSE(linker.isImplementationsLightSemanticOnly);
  linker.isImplementationsLightSemanticOnly = true;
  run(true);
  EXPECT_FALSE(linker.isImplementationsLightSemanticOnly);
}

TEST_F(semanticAnalysisTest, TheMemberGuardRestoresBeSilentOnEveryWayOut) {
  try {
    silentMember silent(linker, true);
    EXPECT_TRUE(linker.beSilent);
    throw std::runtime_error("step");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(linker.beSilent);
  eClassDeclaration& outer = classDecl(u"outer", {}, 2);
  eClassDeclaration& inner = classDecl(u"inner", {}, 3);
  {
    currentScopeGuard first(linker, &outer);
    {
      currentScopeGuard second(linker, &inner);
      EXPECT_EQ(linker.tryGetCurrentScope(), &inner);
    }
    EXPECT_EQ(linker.tryGetCurrentScope(), &outer);
  }
  EXPECT_EQ(linker.tryGetCurrentScope(), nullptr);
}

}  // namespace
}  // namespace zrk::compiler::testing

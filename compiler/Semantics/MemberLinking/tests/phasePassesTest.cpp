// The ordinary and the implementation pass of the phase on one directly
// built unit, everything made in one compilation: each member is linked in
// exactly one pass (an unknown type name reported once), an implementation
// finds its declaration only in the implementation pass, and an
// implementation without one gives c223.
#include <gtest/gtest.h>

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {
namespace {

using eTree::make;
using M = eMemberDeclaration;
using T = eTypeExpression;
using Lines = std::vector<std::string>;

class phasePassesTest : public ::testing::Test {
 protected:
  phasePassesTest() {
    // Every source file starts in the root namespace.
    cu.addNamespace(eTree::makeList(ctx, {eTools::mk_RootNamespaceName(ctx, at(1))}));
    cu.addGlobalClassDeclaration(classDeclaration(u"_global", 1));
    eClassDeclaration& builtIn = classDeclaration(u"_builtIn", 1);
    auto* attributes = make<eTypeAttributes>(ctx, eTree::minOrMax::min, eTree::noTypeExpression(),
                                             basicTypes::unifyOperationKind::unifyAs_Unsigned, 4, 4,
                                             eTree::typeKind::unsignedIntegralType);
    builtIn.addDomain(make<M::domain>(ctx,
                                      eDomainInfo::_new(ctx, at(1), 0, intern(u"unsigned"), u"unsigned", builtIn,
                                                        make<T::builtInType>(ctx, attributes)),
                                      List<const eTypeVariable*>{}));
    cu.addBuiltinClassDeclaration(builtIn);
  }

  syntax::cursor at(uint32_t line) {
    return syntax::cursor{syntax::shortCursor{file, syntax::packCursor(line, 1), syntax::packCursor(line, 9)}, {}, {}};
  }
  const eScopeExpr* scopeExpr(std::u16string_view name, uint32_t line) {
    return make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(line)), List<const eNamespaceName*>{}, intern(name), name,
                            List<const eTypeExpression*>{});
  }
  eClassDeclaration& classDeclaration(std::u16string_view name, uint32_t line) {
    return *eClassDeclaration::_new(ctx, scopeExpr(name, line), make<eScopeExprOpt::noScope>(ctx), at(line), {});
  }
  // A predicate of one argument whose type names a domain nothing declares.
  const M* predicateOfUnknown(eScopeSupport& scope, std::u16string_view name, std::u16string_view domain,
                              uint32_t line) {
    auto* unknown = make<T::typeName>(ctx, make<eTypeName>(ctx, eTypeNameInfo::_new(ctx, at(line)),
                                                           make<eScopeExprOpt::noScope>(ctx), intern(domain), domain));
    auto* type = eTools::mk_arrowType(ctx, at(line), eTree::makeList<const eTypeExpression*>(ctx, {unknown}),
                                      eTree::noTypeExpression(), predicateMode::pm_procedure,
                                      CallingConvention::cc_zarnik);
    return make<M::predicate>(
        ctx, ePredicateInfo::_new(ctx, at(line), 1, intern(name), name, scope, type, eMemberKind::classMember));
  }
  Lines messages() {
    compilation.messages.flush();
    Lines lines;
    for (const Msg& m : compilation.messages.collected())
      lines.push_back(std::to_string(m.code) + " " + std::to_string(syntax::lineOf(m.cursor.start)) + " " +
                      toUtf8Lossy(m.text));
    return lines;
  }
  void bothPasses() {
    semanticsAnalysis::semanticAnalyser(compilation, cu, false);
    cu.actualizeImplementationsTable();
    semanticsAnalysis::semanticAnalyser(compilation, cu, true);
  }

  syntax::inputSourceFiles files;
  const syntax::inputSourceFile* file = files.create(u"a.zar", u"a.zar");
  Compilation compilation;
  eTreeContext& ctx = compilation.treeContext;
  unit::eCompilationUnit cu{ctx, at(1)};
};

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

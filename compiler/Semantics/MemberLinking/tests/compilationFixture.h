// A compilation unit built directly in one compilation: the root
// namespace, a global class and a built-in class with its "unsigned"
// (the fallback domain), makers of scope expressions, class declarations
// and predicates whose type names an undeclared domain, and the messages
// of the compilation, one line each: "<code> <line> <text>".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/ustring.h"

namespace zrk::compiler::testing {

using eTree::make;
using M = eMemberDeclaration;
using T = eTypeExpression;
using Lines = std::vector<std::string>;

class compilationUnitTest : public ::testing::Test {
 protected:
  compilationUnitTest() {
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

}  // namespace zrk::compiler::testing

// What the tests of interfaces, class declarations and implementations
// share: makers of the three scopes, of interface members (properties,
// fact variables), of clauses and of marker attributes.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Attribute/markerAttributes.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/Scope/tests/scopeFixture.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/eFlowInfo.h"

namespace zrk::compiler::testing {

class classScopeTest : public scopeTest {
 protected:
  using C = eClassImplementation;

  eInterfaceDefinition& newInterface(std::u16string_view name, namespacePath ns = {},
                                     List<attribute*> attributes = {}, bool monitor = false,
                                     List<const eTypeExpression*> parameters = {}) {
    auto* expression = scopeExpr(name, ns, parameters);
    eInterfaceDefinition* scope = monitor ? eInterfaceDefinition::_newMonitor(ctx, expression, at(90, 1), attributes)
                                          : eInterfaceDefinition::_new(ctx, expression, at(90, 1), attributes);
    scope->compilationUnit(&unit);
    return *scope;
  }
  // constructs: the construction interface (resolved); null for a module
  // class.
  eClassDeclaration& newClass(std::u16string_view name, eScopeSupport* constructs = nullptr, namespacePath ns = {},
                              List<attribute*> attributes = {}, bool monitor = false,
                              List<const eTypeExpression*> parameters = {},
                              List<const eTypeExpression*> interfaceArguments = {}) {
    const eScopeExprOpt* construction = make<eScopeExprOpt::noScope>(ctx);
    if (constructs) construction = make<eScopeExprOpt::scope>(ctx, refer(*constructs, interfaceArguments, 20));
    auto* expression = scopeExpr(name, ns, parameters);
    eClassDeclaration* scope =
        monitor ? eClassDeclaration::_newMonitor(ctx, expression, construction, at(91, 1), attributes)
                : eClassDeclaration::_new(ctx, expression, construction, at(91, 1), attributes);
    scope->compilationUnit(&unit);
    return *scope;
  }
  // A class whose construction interface is written but not resolved.
  eClassDeclaration& newClassOfUnresolved(std::u16string_view name, std::u16string_view interface) {
    auto* scope = eClassDeclaration::_new(ctx, scopeExpr(name), make<eScopeExprOpt::scope>(ctx, scopeExpr(interface)),
                                          at(91, 1), {});
    scope->compilationUnit(&unit);
    return *scope;
  }
  eClassImplementation& newImplementation(std::u16string_view name, namespacePath ns = {}, uint32_t line = 50) {
    auto* scope = eClassImplementation::_new(ctx, scopeExpr(name, ns, {}, line), at(92, 1), {});
    scope->compilationUnit(&unit);
    return *scope;
  }

  // A property of integer type (read-write).
  const M* property(eScopeSupport& scope, std::u16string_view name, uint32_t line = 10) {
    return make<M::property>(ctx, ePropertyInfo::_new(ctx, at(line, 1), folded(name), name, scope, integer(),
                                                      make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at(line, 1))),
                                                      eMemberKind::objectMember));
  }
  const M* factVariable(eScopeSupport& scope, std::u16string_view name, eMemberKind kind = eMemberKind::objectMember,
                        uint32_t line = 10) {
    return make<M::factVariable>(ctx, eFactInfo::_new_factVariable(ctx, at(line, 1), folded(name), name, scope,
                                                                   integer(), integral(0), kind));
  }
  const M* fact(eScopeSupport& scope, std::u16string_view name, int32_t arity,
                eMemberKind kind = eMemberKind::objectMember, uint32_t line = 10) {
    return make<M::fact>(ctx, eFactInfo::_new(ctx, at(line, 1), arity, folded(name), name, scope, predicateType(arity),
                                              predicateMode::pm_nondeterm, kind));
  }
  ePredicateInfo& infoOf(const M* member) { return *eTools::tryGetPredicateInfo(member); }

  // A clause name(arguments) (a function clause when it returns a value);
  // ellipsis: a last argument "...".
  const eClause* clause(std::u16string_view name, int32_t arity, bool function = false, bool ellipsis = false,
                        uint32_t line = 60) {
    ListBuilder head(ctx.arena());
    for (int32_t i = 0; i < arity; ++i) head.append(integral(static_cast<uint64_t>(i), line));
    if (ellipsis)
      head.append(make<eTerm::location>(ctx, eTermInfo::_new(ctx, at(line, 9)),
                                        make<eLocation::ellipsis>(ctx, eVariableInfo::_new(ctx, at(line, 9)))));
    return make<eClause>(ctx, eClauseInfo::_new(ctx, at(line, 1)),
                                 make<eClauseName>(ctx, eBaseInfo::_new(ctx, at(line, 1)), folded(name), name),
                                 head.list<const eTerm*>(), function ? integral(1, line) : eTree::noTerm(),
                                 eTree::noTerm());
  }

  template <class A>
  attribute* marker(std::u16string_view name) {
    auto* term = make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at(8, 3)), make<eScopeExprOpt::noScope>(ctx),
                                        make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at(8, 3)), folded(name), name));
    return ctx.create<A>(ctx, term);
  }
};

}  // namespace zrk::compiler::testing

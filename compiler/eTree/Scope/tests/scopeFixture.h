// What the scope tests share: the trial scope and unit, and makers of
// scope expressions, members and look-up keys.
#pragma once

#include <string>
#include <vector>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Scope/tests/trialScope.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/tests/eTreeFixture.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::testing {

// The look-up kind of a call (the name with its argument list): a
// predicate call by default.
inline lookUpKind callOf(returnKind returns = returnKind::returnsVoid,
                         isObjectKind object = isObjectKind::noMatterIsObject) {
  return lookUpKind::nodomain(returns, parenthesesKind::haveParentheses, object);
}

class scopeTest : public eTreeTest {
 protected:
  using M = eMemberDeclaration;

  // A namespace path of the names; "\" is the root name.
  namespacePath path(std::initializer_list<std::u16string_view> names) {
    ListBuilder b(ctx.arena());
    for (std::u16string_view n : names) b.append(make<eNamespaceName>(ctx, at(1, 1), folded(n), n));
    return b.list<const eNamespaceName*>();
  }
  const eScopeExpr* scopeExpr(std::u16string_view name, namespacePath ns = {},
                              List<const eTypeExpression*> arguments = {}, uint32_t line = 1) {
    return make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at(line, 1)), ns, folded(name), name,
                                              arguments);
  }
  // A scope expression resolved to the scope.
  const eScopeExpr* refer(eScopeSupport& scope, List<const eTypeExpression*> arguments = {}, uint32_t line = 30) {
    const eScopeExpr* e = scopeExpr(scope.originalName(), scope.eNamespace(), arguments, line);
    e->info->setScope(scope);
    return e;
  }
  trialScope& newScope(std::u16string_view name, scopeKind kind = scopeKind::classDeclaration, namespacePath ns = {},
                      List<const eTypeExpression*> parameters = {}) {
    auto* scope = ctx.create<trialScope>(ctx, scopeExpr(name, ns, parameters), kind);
    scope->compilationUnit(&unit);
    return *scope;
  }
  // The types integer, ..., n times.
  List<const eTypeExpression*> integers(int32_t n) {
    ListBuilder b(ctx.arena());
    for (int32_t i = 0; i < n; ++i) b.append(integer());
    return b.list<const eTypeExpression*>();
  }
  const eTypeExpression* predicateType(int32_t arity, bool function = false) {
    return eTools::mk_arrowType(ctx, at(2, 1), integers(arity), function ? integer() : eTree::noTypeExpression(),
                                predicateMode::pm_procedure, CallingConvention::cc_zarnik);
  }
  // A predicate (a function when asked) of the arity in the scope.
  const M* predicate(eScopeSupport& scope, std::u16string_view name, int32_t arity, uint32_t line = 10,
                     bool function = false, eMemberKind kind = eMemberKind::classMember) {
    return make<M::predicate>(ctx, ePredicateInfo::_new(ctx, at(line, 1), arity, folded(name), name, scope,
                                                        predicateType(arity, function), kind));
  }
  const M* constant(eScopeSupport& scope, std::u16string_view name, uint32_t line = 10) {
    return make<M::constant>(ctx, eConstantInfo::_new(ctx, at(line, 1), folded(name), name, scope, integer(),
                                                      eTree::noTerm()));
  }
  const M* constructor(eScopeSupport& scope, std::u16string_view name, int32_t arity, uint32_t line = 10) {
    auto* info = ePredicateInfo::_new(ctx, at(line, 1), arity, folded(name), name, scope, predicateType(arity),
                                      eMemberKind::objectMember);
    return make<M::constructor>(ctx, info);
  }
  const M* domainOf(eScopeSupport& scope, std::u16string_view name, const eTypeExpression* type, uint32_t line = 10) {
    return make<M::domain>(ctx, eDomainInfo::_new(ctx, at(line, 1), 0, folded(name), name, scope, type),
                           List<const eTypeVariable*>{});
  }

  static lookUpKind call(returnKind returns = returnKind::returnsVoid, isObjectKind object = isObjectKind::noMatterIsObject) {
    return callOf(returns, object);
  }
  lookUpIdent ident(std::u16string_view name, int32_t arity, lookUpKind kind = call(), uint32_t line = 40) {
    return {folded(name), arity, kind, reportError::at(at(line, 5), std::u16string(name))};
  }
  static lookUpIdent silent(std::u16string_view name, int32_t arity, lookUpKind kind = call()) {
    return {folded(name), arity, kind, reportError::none()};
  }
  typeSubstitution& none() { return *typeSubstitution::null(ctx); }

  const std::vector<Msg>& collected() {
    messages.flush();
    return messages.collected();
  }
  // The codes of the messages reported since the first ones skipped.
  std::vector<uint32_t> codes(size_t skipped = 0) {
    std::vector<uint32_t> result;
    for (size_t i = skipped; i < collected().size(); ++i) result.push_back(collected()[i].code);
    return result;
  }
  // A declared type parameter.
  const eTypeExpression* parameter(std::u16string_view name) {
    return make<eTypeExpression::typeVariable>(ctx, typeVariable(name, true));
  }
  // Lines of the declarations, in order.
  static std::vector<uint32_t> lines(const std::vector<const eMemberDeclaration*>& members) {
    std::vector<uint32_t> result;
    for (const eMemberDeclaration* m : members)
      result.push_back(syntax::lineOf(eTools::getMemberInfo(m)->getCursor().start()));
    return result;
  }
  // The lines of the message's see-also positions.
  static std::vector<uint32_t> seeAlsoLines(const Msg& m) {
    std::vector<uint32_t> lines;
    for (const syntax::shortCursor& c : m.seeAlso) lines.push_back(syntax::lineOf(c.start));
    return lines;
  }

  testUnit unit;
};

}  // namespace zrk::compiler::testing

#include "compiler/Semantics/TypeLinking/typeVariableChecks.h"

#include <algorithm>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/TypeInfo/typeVariableInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

// Named variables are the same by name and scope-parameter flag; any
// other pair only when it is the same node.
bool isSameVariable(const eTypeVariable* a, const eTypeVariable* b) {
  const auto* namedA = a->as<eTypeVariable::name>();
  const auto* namedB = b->as<eTypeVariable::name>();
  if (namedA && namedB) return namedA->symbol == namedB->symbol && namedA->prefixed == namedB->prefixed;
  return a == b;
}

typeVariables _getTypeVariables_typeExpression_list(List<const eTypeExpression*> types, typeVariables variables) {
  for (const eTypeExpression* type : types) variables = _getTypeVariables_typeExpression(type, std::move(variables));
  return variables;
}

// The named scope parameter of the scope with the symbol; null when none.
const eTypeVariable::name* tryGetScopeParameter(List<const eTypeVariable*> parameters, Symbol symbol) {
  for (const eTypeVariable* parameter : parameters)
    if (const auto* named = parameter->as<eTypeVariable::name>(); named && named->prefixed && named->symbol == symbol)
      return named;
  return nullptr;
}

// The variable's cursor, or the written type's when the variable lies
// outside it (it came through a synonym declared elsewhere).
syntax::cursor _getBestCursor(const syntax::cursor& at, std::optional<const eTypeExpression*> position) {
  if (!position) return at;
  const syntax::cursor written = eTools::getCursor_eTypeExpression(*position);
  return basicTypes::isInsideShortCursor(at.where, written.where) ? at : written;
}

void checkTypeVariable_local(scopeLinker& linker, const eTypeVariable* variable, eScopeSupport& scope) {
  const auto* named = variable->as<eTypeVariable::name>();
  const eTypeVariable::name* parameter = tryGetScopeParameter(scope.parameterList(), named->symbol);
  if (!parameter) return;
  MessageManager& messages = linker.messages();
  messages.errorAndContinue(named->info->getCursor().where,
                            message(MessageKind::localScopeParameterCollision,
                                    {eTools::typeVariable2Message(variable), eTools::typeVariable2Message(parameter)}));
  messages.seeAlso(parameter->info->getCursor().where);
}

void checkTypeVariable_global(scopeLinker& linker, const eTypeVariable* variable, eScopeSupport& scope,
                              bool allowGlobal, std::optional<const eTypeExpression*> position) {
  const auto* named = variable->as<eTypeVariable::name>();
  MessageManager& messages = linker.messages();
  if (!allowGlobal) {
    messages.errorAndContinue(
        _getBestCursor(named->info->getCursor(), position).where,
        message(MessageKind::scopeParameterInClassEntity, {eTools::typeVariable2Message(variable)}));
    return;
  }
  if (const eTypeVariable::name* parameter = tryGetScopeParameter(scope.parameterList(), named->symbol)) {
    parameter->info->isUsed(true);
    return;
  }
  messages.errorAndContinue(named->info->getCursor().where, message(MessageKind::freeParameterInTypeExpression,
                                                                    {eTools::typeVariable2Message(variable)}));
  messages.seeAlso(scope.getCursor().where);
}

void checkTypeVariables_list(scopeLinker& linker, eScopeSupport& scope, const typeVariables& variables,
                             bool allowGlobal, std::optional<const eTypeExpression*> position) {
  for (const eTypeVariable* variable : variables) {
    const auto* named = variable->as<eTypeVariable::name>();
    if (!named) continue;
    if (named->prefixed)
      checkTypeVariable_global(linker, variable, scope, allowGlobal, position);
    else
      checkTypeVariable_local(linker, variable, scope);
  }
}

}  // namespace

void checkTypeVariables_memberDeclaration(scopeLinker& linker, eScopeSupport& scope, const eMemberDeclaration* member) {
  if (member->as<eMemberDeclaration::fact>() || member->as<eMemberDeclaration::factVariable>()) return;
  if (const auto* predicate = member->as<eMemberDeclaration::predicate>();
      predicate && predicate->info->nativeConstructorOpt())
    return;
  typeVariables initial;
  if (const auto* domain = member->as<eMemberDeclaration::domain>())
    initial.assign(domain->parameters.begin(), domain->parameters.end());
  const eMemberInfo* info = eTools::getMemberInfo(member);
  checkTypeVariables_eTypeExpression(linker, scope, info->type(), initial, _allowGlobal(member), info->originalType());
}

void checkTypeVariables_eTypeExpression(scopeLinker& linker, eScopeSupport& scope, const eTypeExpression* type,
                                        const typeVariables& initial, bool allowGlobal,
                                        std::optional<const eTypeExpression*> position) {
  checkTypeVariables_list(linker, scope, _getTypeVariables_typeExpression(type, initial), allowGlobal, position);
}

void checkTypeVariables_eTypeExpression_list(scopeLinker& linker, eScopeSupport& scope,
                                             List<const eTypeExpression*> types) {
  checkTypeVariables_list(linker, scope, _getTypeVariables_typeExpression_list(types, {}), true, std::nullopt);
}

bool _allowGlobal(const eMemberDeclaration* member) {
  if (member->as<eMemberDeclaration::predicate>() || member->as<eMemberDeclaration::property>())
    return eTools::getMemberInfo(member)->memberKind() != eMemberKind::classMember;
  if (const auto* functor = member->as<eMemberDeclaration::functor>())
    if (const eFactInfo* fact = functor->info->_tryGet_FactInfo())
      return fact->memberKind() != eMemberKind::classMember;
  return true;
}

typeVariables _getTypeVariables_typeExpression(const eTypeExpression* type, typeVariables variables) {
  using T = eTypeExpression;
  eTree::visit(type, [&](const auto* alternative) {
    using A = std::remove_cvref_t<decltype(*alternative)>;
    if constexpr (std::is_same_v<A, T::formallyNamedType> || std::is_same_v<A, T::boxType> ||
                  std::is_same_v<A, T::typeLibType>) {
      variables = _getTypeVariables_typeExpression(alternative->type, std::move(variables));
    } else if constexpr (std::is_same_v<A, T::typeName>) {
      if (const auto* qualified = alternative->name->scope->template as<eScopeExprOpt::scope>())
        variables = _getTypeVariables_typeExpression_list(qualified->value->arguments, std::move(variables));
    } else if constexpr (std::is_same_v<A, T::typeVariable>) {
      const eTypeVariable* variable = alternative->variable;
      if (std::none_of(variables.begin(), variables.end(),
                       [variable](const eTypeVariable* known) { return isSameVariable(known, variable); }))
        variables.insert(variables.begin(), variable);
    } else if constexpr (std::is_same_v<A, T::typeApplication> || std::is_same_v<A, T::objectType>) {
      variables = _getTypeVariables_typeExpression_list(alternative->arguments, std::move(variables));
    } else if constexpr (std::is_same_v<A, T::arrowType>) {
      variables = _getTypeVariables_typeExpression_list(alternative->arguments->list(), std::move(variables));
      variables = _getTypeVariables_typeExpression(alternative->result, std::move(variables));
    }
  });
  return variables;
}

}  // namespace zrk::compiler::semantics

// The look-up of a named term: the request built from the name and the
// visit's context, the scope it runs in, the base-class constructor's type
// arguments, and the class-context filter of qualified names with its
// report when it leaves nothing.
#include <algorithm>

#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::semantics {

namespace {

using D = eMemberDeclaration;

bool isRegisteredFactName(scopeLinker& linker, const eNamedTermInfo& name) {
  return std::find(linker.factTerm_nd.begin(), linker.factTerm_nd.end(), &name) != linker.factTerm_nd.end();
}


eClassImplementation* currentImplementation(scopeLinker& linker) {
  eScopeSupport* current = linker.tryGetCurrentScope();
  return current ? dynamic_cast<eClassImplementation*>(current->isClassImplementation()) : nullptr;
}

declSubstList keepIf(const declSubstList& found, const std::function<bool(const declSubst*)>& keep) {
  declSubstList kept;
  std::copy_if(found.begin(), found.end(), std::back_inserter(kept), keep);
  return kept;
}

// Of a property P: P fits the filter and is no object member.
bool keepsClassMember(scopeLinker& linker, const declSubst* found, propertyFilterKind filter) {
  switch (found->member->kind) {
    case D::Kind::predicate:
      return found->member->as<D::predicate>()->info->memberKind() != eMemberKind::objectMember;
    case D::Kind::constructor: return false;
    case D::Kind::property: {
      const ePropertyInfo& property = *found->member->as<D::property>()->info;
      return isPropertyForFilter(linker, property, filter) && property.memberKind() != eMemberKind::objectMember;
    }
    default: return true;
  }
}

}  // namespace

lookUpKind _getLookUpKind(scopeLinker& linker, const eNamedTermInfo& name) {
  if (isRegisteredFactName(linker, name))
    return lookUpKind::factDBfunctor(name.isFactVariableOrPropertyAssign() ? factDBFunctorKind::factVarOnly
                                                                           : factDBFunctorKind::usualFact);
  return lookUpKind::nodomain(linker.currentIsExpression ? returnKind::returnsValue : returnKind::returnsVoid,
                              linker.currentArity < 0 ? parenthesesKind::noParentheses
                                                      : parenthesesKind::haveParentheses,
                              _get_isObjectKind(linker));
}

propertyFilterKind _getPropertyFilterKind_forNamedTerm(scopeLinker& linker) {
  return linker.currentIsExpression ? propertyFilterKind::pfk_ReadOnly : propertyFilterKind::pfk_WriteOnly;
}

declSubstList _getDeclList_forNamedTerm(scopeLinker& linker, const eScopeExprOpt* qualifier,
                                        const lookUpIdent& request, propertyFilterKind filter) {
  auto* qualified = qualifier->as<eScopeExprOpt::scope>();
  if (!qualified) return _getDeclList_ByIdent(linker, qualifier, request);
  declSubstList raw = _visit_namedTerm_lookUpInScope(linker, request, qualified->value);
  declSubstList filtered = _filterOffObjectNotInheritedPredicatesAndProperies(linker, raw, qualified->value, filter);
  reportUndeclaredIdentifier_IfListBecomeEmpty(linker, raw, filtered, qualified->value, request, filter);
  return filtered;
}

declSubstList _getDeclList_ByIdent(scopeLinker& linker, const eScopeExprOpt* qualifier, const lookUpIdent& request) {
  if (auto* qualified = qualifier->as<eScopeExprOpt::scope>())
    return _visit_namedTerm_lookUpInScope(linker, request, qualified->value);
  typeSubstitution& none = *typeSubstitution::null(linker.treeContext());
  if (eScopeSupport* current = linker.tryGetCurrentScope()) return current->lookUpDS(none, request);
  // A name linked where no scope is (a directive's term): the global class
  // sees what a file-level name can see, and reports what it does not.
  eScopeSupport* global = linker.unit().tryGetGlobalClassDeclaration();
  return global ? global->lookUpDS(none, request) : declSubstList{};
}

declSubstList _visit_namedTerm_lookUpInScope(scopeLinker& linker, const lookUpIdent& request,
                                             const eScopeExpr* qualifier) {
  eScopeSupport* scope = _tryGetLookupScope(linker, qualifier);
  if (!scope) return {};
  typeSubstitution& substitution = *scope->getTypeSubstitution(qualifier->arguments);
  declSubstList raw = scope->lookUpDS_qualified(substitution, request);
  return _adjustBaseScope_list(linker, raw, *scope, qualifier->arguments, request);
}

eScopeSupport* _tryGetLookupScope(scopeLinker& linker, const eScopeExpr* qualifier) {
  if (isLookupStartingFromCurrentScope(linker, qualifier)) return &linker.currentScope();
  eScopeSupport* attached = qualifier->info->tryGetScope();
  return attached && !attached->errorFlag() ? attached : nullptr;
}

bool isLookupStartingFromCurrentScope(scopeLinker& linker, const eScopeExpr* qualifier) {
  eScopeSupport* current = linker.tryGetCurrentScope();
  if (!current || qualifier->symbol != current->name()) return false;
  if (eTools::isEqual_eNamespace(qualifier->namespace_, current->eNamespace())) return true;
  if (!qualifier->namespace_.empty()) return false;
  if (eTools::isRootNamespace(current->eNamespace())) return true;
  eScopeSupport* attached = qualifier->info->tryGetScope();
  return current->isImplement() && attached &&
         (attached == current ||
          (attached->isClass() && eTools::isEqual_eNamespace(attached->eNamespace(), current->eNamespace())));
}

declSubstList _adjustBaseScope_list(scopeLinker& linker, const declSubstList& found, eScopeSupport& scope,
                                    List<const eTypeExpression*> arguments, const lookUpIdent& request) {
  const lookUpKind& kind = request.kind;
  eClassImplementation* implementation = currentImplementation(linker);
  if (!arguments.empty() || !kind.isNodomain() || kind.parentheses != parenthesesKind::haveParentheses ||
      kind.returns != returnKind::returnsVoid || scope.arity() == 0 || !implementation)
    return found;
  declSubstList adjusted;
  for (const declSubst* each : found) adjusted.push_back(_adjustBaseScope(linker, each, *implementation, scope));
  return adjusted;
}

const declSubst* _adjustBaseScope(scopeLinker& linker, const declSubst* found, eClassImplementation& implementation,
                                  eScopeSupport& scope) {
  if (found->member->kind != D::Kind::constructor) return found;
  for (const eScopeExpr* inherited : implementation.getInheritedClass_nd())
    if (inherited->info->tryGetScope() == &scope)
      return eTree::make<declSubst>(linker.treeContext(), found->member,
                                    scope.getTypeSubstitution(inherited->arguments));
  return found;
}

declSubstList _filterOffObjectNotInheritedPredicatesAndProperies(scopeLinker& linker, const declSubstList& found,
                                                                 const eScopeExpr* qualifier,
                                                                 propertyFilterKind filter) {
  eClassImplementation* implementation = currentImplementation(linker);
  if (!implementation) return _filterOffObjectPredicatesAndProperties(linker, found, filter);
  eScopeSupport* attached = qualifier->info->tryGetScope();
  // An implementation without its class declaration has no own class to
  // match.
  eScopeSupport* ownClass = implementation->tryGetClassDeclaration();
  if (attached && (implementation->isInheritedClass(*attached) || (ownClass && attached == ownClass)))
    return _filterOffExtraProperties(linker, found, filter);
  return _filterOffObjectPredicatesAndProperties(linker, found, filter);
}

declSubstList _filterOffObjectPredicatesAndProperties(scopeLinker& linker, const declSubstList& found,
                                                      propertyFilterKind filter) {
  return keepIf(found, [&](const declSubst* each) { return keepsClassMember(linker, each, filter); });
}

declSubstList _filterOffExtraProperties(scopeLinker& linker, const declSubstList& found, propertyFilterKind filter) {
  return keepIf(found, [&](const declSubst* each) {
    auto* property = each->member->as<D::property>();
    return !property || isPropertyForFilter(linker, *property->info, filter);
  });
}

bool isPropertyForFilter(scopeLinker& linker, const ePropertyInfo& property, propertyFilterKind filter) {
  if (filter == propertyFilterKind::pfk_ReadOnly) return property.isReadOnly();
  return !property.isReadOnly() || propertyUsedAsCall(linker, property);
}

bool propertyUsedAsCall(scopeLinker& linker, const ePropertyInfo& property) {
  return linker.context == visitorContext::vctx_termAppAsCall &&
         eTypeTools::is_ArrowType(property._getMayBeNormalizedType());
}

void reportUndeclaredIdentifier_IfListBecomeEmpty(scopeLinker& linker, const declSubstList& before,
                                                  const declSubstList& after, const eScopeExpr* qualifier,
                                                  const lookUpIdent& request, propertyFilterKind filter) {
  if (!after.empty() || before.empty()) return;
  eScopeSupport* attached = qualifier->info->tryGetScope();
  if (auto* property = before.front()->member->as<D::property>();
      property && !request.isSilent() && !isPropertyForFilter(linker, *property->info, filter)) {
    eTools::reportUndeclaredPropertyByFlow(linker.treeContext(), request.report.cursor, attached,
                                           *property->info);
    return;
  }
  if (attached) attached->lookUpErrorReport_qualified(request);
}

}  // namespace zrk::compiler::semantics

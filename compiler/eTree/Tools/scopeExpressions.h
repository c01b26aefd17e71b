// The questions asked of references to scopes: the scope object a scope
// expression denotes once linked and the object type it stands for, and
// when two references denote the same scope (by the linked object, or by
// name before linking). Pure questions: none changes anything.
#pragma once

#include "compiler/eTree/Scope/eScopeInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eClassDeclaration;
class eInterfaceDefinition;
class eScopeSupport;
}  // namespace zrk::compiler

namespace zrk::compiler::eTools {

eScopeInfo* getScopeInfo(const eScopeExpr* expression);
// The linked scope; the internal error "Scope is not set" before linking.
eScopeSupport& getScopeFromScopeExpr(const eScopeExpr* expression);
// Null (fails) before linking.
eScopeSupport* tryGetScopeFromScopeExpr(const eScopeExpr* expression);
// The linked scope as an interface or class declaration; null (fails)
// before linking or for another kind.
eInterfaceDefinition* tryScopeExpr2Interface(const eScopeExpr* expression);
eClassDeclaration* tryScopeExpr2Class(const eScopeExpr* expression);
// The same, raising "Scope is not set" before linking and "Is not an
// interface" / "Is not a class" for another kind.
eInterfaceDefinition& scopeExpr2Interface(const eScopeExpr* expression);
eClassDeclaration& scopeExpr2Class(const eScopeExpr* expression);
// objectType(the linked scope, the expression's type arguments).
const eTypeExpression* scopeExpr2ObjectType(eTreeContext& ctx, const eScopeExpr* expression);

// Both linked to the same scope object (fails when either is unlinked).
bool isEqual_eScopeExpr_byInfo(const eScopeExpr* a, const eScopeExpr* b);
// Linked to the scope.
bool isEqual_byInfo_eScopeExpr_eScope(const eScopeExpr* a, const eScopeSupport& scope);
// Some element is linked to the same scope as the expression (to the
// scope); the elements are tried in order.
template <class Range>
bool isMemberOf_eScopeExpr_list(const eScopeExpr* a, const Range& list) {
  for (const eScopeExpr* x : list)
    if (isEqual_eScopeExpr_byInfo(x, a)) return true;
  return false;
}
template <class Range>
bool isMemberOf_eScope_eScopeExpr_list(const eScopeSupport& scope, const Range& list) {
  for (const eScopeExpr* x : list)
    if (isEqual_byInfo_eScopeExpr_eScope(x, scope)) return true;
  return false;
}
// The same name symbol, as many type arguments as the scope has type
// parameters, and the same namespace path (an empty path and the root path
// are the same here).
bool isEqual_byNameAndArity_eScopeExpr_eScope(const eScopeExpr* a, const eScopeSupport& scope);
// A written scope with a type argument that mentions a type parameter of
// the generic class; fails for noScope.
bool scopeExpressionOptDependsFromGenericClassParameter(eTreeContext& ctx, const eScopeExprOpt* scope);

}  // namespace zrk::compiler::eTools

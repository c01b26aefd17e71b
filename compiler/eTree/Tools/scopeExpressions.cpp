#include "compiler/eTree/Tools/scopeExpressions.h"

#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/TypeTools/genericClassParameters.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::eTools {

eScopeInfo* getScopeInfo(const eScopeExpr* expression) { return expression->info; }

eScopeSupport& getScopeFromScopeExpr(const eScopeExpr* expression) { return expression->info->_getScope(); }

eScopeSupport* tryGetScopeFromScopeExpr(const eScopeExpr* expression) { return expression->info->tryGetScope(); }

eInterfaceDefinition* tryScopeExpr2Interface(const eScopeExpr* expression) {
  return eInterfaceDefinition::tryScopeExpr2Interface(expression);
}

eClassDeclaration* tryScopeExpr2Class(const eScopeExpr* expression) {
  eScopeSupport* scope = tryGetScopeFromScopeExpr(expression);
  return scope ? static_cast<eClassDeclaration*>(scope->isClassDeclaration()) : nullptr;
}

eInterfaceDefinition& scopeExpr2Interface(const eScopeExpr* expression) {
  return eInterfaceDefinition::scopeExpr2Interface(expression);
}

eClassDeclaration& scopeExpr2Class(const eScopeExpr* expression) {
  return static_cast<eClassDeclaration&>(getScopeFromScopeExpr(expression).mustGetClassDeclaration());
}

const eTypeExpression* scopeExpr2ObjectType(eTreeContext& ctx, const eScopeExpr* expression) {
  return eTree::make<eTypeExpression::objectType>(ctx, static_cast<const eScope*>(&getScopeFromScopeExpr(expression)),
                                                  expression->arguments);
}

bool isEqual_eScopeExpr_byInfo(const eScopeExpr* a, const eScopeExpr* b) {
  eScopeSupport* first = tryGetScopeFromScopeExpr(a);
  return first && first == tryGetScopeFromScopeExpr(b);
}

bool isEqual_byInfo_eScopeExpr_eScope(const eScopeExpr* a, const eScopeSupport& scope) {
  return tryGetScopeFromScopeExpr(a) == &scope;
}

bool isEqual_byNameAndArity_eScopeExpr_eScope(const eScopeExpr* a, const eScopeSupport& scope) {
  return a->symbol == scope.name() && a->arguments.size() == scope.arity() &&
         isEqual_eNamespace_inScopeExpr(a->namespace_, scope.eNamespace());
}

bool scopeExpressionOptDependsFromGenericClassParameter(eTreeContext& ctx, const eScopeExprOpt* scope) {
  auto* written = scope->as<eScopeExprOpt::scope>();
  if (!written) return false;
  for (const eTypeExpression* argument : written->value->arguments)
    if (eTypeTools::typeDependsFromGenericClassParameter(ctx, argument)) return true;
  return false;
}

}  // namespace zrk::compiler::eTools

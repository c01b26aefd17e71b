// A class implementation comes to support the construction interfaces of
// the classes it inherits and the interfaces it delegates, so that later
// checks and look-ups see them as supported.
#include <algorithm>

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/Semantics/Relations/scopeQualifiers.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Tools/scopeDependencies.h"
#include "compiler/eTree/Tools/scopeExpressions.h"

namespace zrk::compiler::scopeQualifiers {

namespace {

// The construction interface of the inherited class, instantiated with
// the inherits entry's type arguments.
const eScopeExpr* _tryGetConstructionInterface(const eScopeExpr* inherited) {
  eScopeSupport* scope = inherited->info->tryGetScope();
  auto* declaration = scope ? static_cast<eClassDeclaration*>(scope->isClassDeclaration()) : nullptr;
  return declaration ? declaration->tryGetConstructionInterface(inherited->arguments) : nullptr;
}

// An interface delegation needs a class that constructs objects: c200
// with a see-also at the class declaration otherwise.
bool checkClassDelegation(eTreeContext& ctx, eClassImplementation& implementation, const syntax::cursor& at) {
  eClassDeclaration* declaration = implementation.tryGetClassDeclaration();
  if (!declaration || declaration->is_objectProvider()) return true;
  ctx.messages().errorAndContinue(at.where, message(MessageKind::objectClassdelegate));
  ctx.messages().seeAlso(declaration->getCursor().where);
  return false;
}

// The supported set is computed anew for each entry, so an interface an
// earlier entry added is not added twice.
void addToSupportsIfNeed(eClassImplementation& implementation, const eScopeExpr* expression) {
  eScopeSupport* scope = eTools::tryGetScopeFromScopeExpr(expression);
  if (!scope) return;
  const std::vector<eScopeSupport*> supported = predicateLookUp::_getSupportedScopeAll_Impl_nd(implementation);
  if (std::find(supported.begin(), supported.end(), scope) != supported.end()) return;
  implementation.addSupportedInterface(expression);
  eTools::addScopeDependency_eScope(implementation, expression->info->getCursor(), *scope);
}

void addInheritsDelegationsToSupports(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eScopeExpr* inherited : implementation.getInheritedClassList())
    if (const eScopeExpr* construction = _tryGetConstructionInterface(inherited))
      addToSupportsIfNeed(implementation, construction);
  for (const eDelegation* delegation : implementation.getDelegationList()) {
    auto* interface = delegation->as<eDelegation::interfaceDelegation>();
    if (interface && checkClassDelegation(ctx, implementation, interface->cursor))
      addToSupportsIfNeed(implementation, interface->interface);
  }
}

}  // namespace

void addInheritsDelegationsToSupports_eCompilationUnit(eTreeContext& ctx, unit::eCompilationUnit& unit) {
  for (eClassImplementation* implementation : unit._getClassImplementation_nd())
    addInheritsDelegationsToSupports(ctx, *implementation);
}

}  // namespace zrk::compiler::scopeQualifiers

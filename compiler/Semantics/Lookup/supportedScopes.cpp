// The interfaces a scope supports, directly or through other interfaces,
// as a breadth-first closure: each level in declaration order, each scope
// visited once (compared as objects), so cyclic supports end.
#include <algorithm>

#include "compiler/Semantics/Lookup/predicateLookUp.h"

namespace zrk::compiler::predicateLookUp {

namespace {

bool contains(const std::vector<eScopeSupport*>& scopes, const eScopeSupport* scope) {
  return std::find(scopes.begin(), scopes.end(), scope) != scopes.end();
}

// Duplicates within the start list stay; a scope of a later level is
// taken once and never when visited before.
std::vector<eScopeSupport*> supportedScopeClosure(std::vector<eScopeSupport*> level) {
  std::vector<eScopeSupport*> visited;
  while (!level.empty()) {
    visited.insert(visited.end(), level.begin(), level.end());
    std::vector<eScopeSupport*> next;
    for (eScopeSupport* scope : level)
      for (eScopeSupport* named : scope->getSupportedInterfaceScope_nd())
        if (!contains(visited, named) && !contains(next, named)) next.push_back(named);
    level = std::move(next);
  }
  return visited;
}

}  // namespace

eInterfaceDefinition* _tryGetFormalConstructionInterface(eClassDeclaration& classDeclaration) {
  const eTypeExpression* formal = classDeclaration.tryGetFormalConstructionType();
  auto* object = formal ? formal->as<eTypeExpression::objectType>() : nullptr;
  if (!object) return nullptr;
  eScopeSupport* scope = eScopeSupport::scopeObject(object->scope);
  return scope ? dynamic_cast<eInterfaceDefinition*>(scope->isInterfaceDefinition()) : nullptr;
}

std::vector<eScopeSupport*> _getSupportedScopeAll_nd(eScopeSupport& scope) {
  return supportedScopeClosure(scope.getSupportedInterfaceScope_nd_base());
}

std::vector<eScopeSupport*> _getSupportedScopeAll_Class_nd(eClassDeclaration& classDeclaration) {
  eInterfaceDefinition* interface = _tryGetFormalConstructionInterface(classDeclaration);
  if (!interface) return {};
  return supportedScopeClosure({interface});
}

std::vector<eScopeSupport*> _getSupportedScopeAll_Impl_nd(eClassImplementation& implementation) {
  eClassDeclaration* declaration = implementation.tryGetClassDeclaration();
  eInterfaceDefinition* interface = declaration ? _tryGetFormalConstructionInterface(*declaration) : nullptr;
  if (!interface) return _getSupportedScopeAll_nd(implementation);
  return supportedScopeClosure(_getSupportedInterfaceScope_nd(implementation, *interface));
}

std::vector<eScopeSupport*> _getSupportedInterfaceScope_nd(eScopeSupport& scope, eScopeSupport& first) {
  std::vector<eScopeSupport*> scopes{&first};
  for (eScopeSupport* named : scope.getSupportedInterfaceScope_nd_base())
    if (named != &first) scopes.push_back(named);
  return scopes;
}

}  // namespace zrk::compiler::predicateLookUp

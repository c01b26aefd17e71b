// Conflicting instances of one generic interface among what a scope
// supports (c236), and supported or inherited sealed interfaces (c220).
#include "compiler/Semantics/Relations/pendingBoxing.h"
#include "compiler/Semantics/Relations/scopeQualifiers.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/scopeExpressions.h"
#include "compiler/eTree/TypeTools/typeApplications.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::scopeQualifiers {

namespace {


syntax::shortCursor cursorOf(const eScopeExpr* expression) { return expression->info->getCursor().where; }

// The construction interface as written of the class the implementation
// implements; null for other scopes and classes without objects.
const eScopeExpr* implementedConstructionExpr(eScopeSupport& scope) {
  auto* implementation = static_cast<eClassImplementation*>(scope.isClassImplementation());
  eClassDeclaration* declaration = implementation ? implementation->tryGetClassDeclaration() : nullptr;
  return declaration ? declaration->constructionExpr() : nullptr;
}


// What a scope supports, as written; for an implementation of a class
// with objects, the construction interface, then the inherits and the
// supports entries.
std::vector<const eScopeExpr*> _getAllSupport(eTreeContext& ctx, eScopeSupport& scope) {
  const eScopeExpr* construction = implementedConstructionExpr(scope);
  if (!construction) return scope.getSupportedInterfaceList();
  auto* implementation = static_cast<eClassImplementation*>(scope.isClassImplementation());
  std::vector<const eScopeExpr*> all{construction};
  for (const eScopeExpr* inherited : boxDeclaration::_boxScopeExpr_list(ctx, implementation->getInheritedClassList()))
    all.push_back(inherited);
  for (const eScopeExpr* supported : boxDeclaration::_boxScopeExpr_list(ctx, implementation->getSupportedInterfaceList()))
    all.push_back(supported);
  return all;
}

// The first pair of super types of the two instances that conflict.
std::optional<Message> _tryGetSupportConflict(eScopeSupport& a, List<const eTypeExpression*> argumentsA,
                                              eScopeSupport& b, List<const eTypeExpression*> argumentsB) {
  const std::vector<const eTypeExpression*> superTypesB = b.getSuperType_nd(argumentsB);
  for (const eTypeExpression* typeA : a.getSuperType_nd(argumentsA))
    for (const eTypeExpression* typeB : superTypesB)
      if (eTypeTools::isSupportConflict(typeA, typeB))
        return message(MessageKind::conflictingSupportInstances,
                       {eTools::typeExpression2Message(typeA), eTools::typeExpression2Message(typeB)});
  return std::nullopt;
}

void check_supportConflict2(eTreeContext& ctx, const eScopeExpr* a, const eScopeExpr* b) {
  eScopeSupport* scopeA = a->info->tryGetScope();
  eScopeSupport* scopeB = b->info->tryGetScope();
  if (!scopeA || !scopeB) return;
  if (std::optional<Message> conflict = _tryGetSupportConflict(*scopeA, a->arguments, *scopeB, b->arguments)) {
    ctx.messages().errorAndContinue(cursorOf(a), *conflict);
    ctx.messages().seeAlso(cursorOf(b));
  }
}

void check_supportConflictList(eTreeContext& ctx, const std::vector<const eScopeExpr*>& all) {
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) check_supportConflict2(ctx, all[i], all[j]);
}

void check_supportConflict(eTreeContext& ctx, const semantics::scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    if (!scope->isClassDeclaration()) check_supportConflictList(ctx, _getAllSupport(ctx, *scope));
}

eInterfaceDefinition* _tryGetClassConstructionInterface(const eClassDeclaration* declaration) {
  const eScopeExpr* construction = declaration ? declaration->constructionExpr() : nullptr;
  return construction ? eTools::tryScopeExpr2Interface(construction) : nullptr;
}

void reportSealed(eTreeContext& ctx, eScopeSupport& scope, const eScopeExpr* at, eInterfaceDefinition& sealed, const attribute& marker) {
  scope.errorAndContinue(at->info->getCursor(), message(MessageKind::sealedInterfaceIsSupported, {sealed.message()}));
  ctx.messages().seeAlso(eTools::getCursor_eTerm(marker.attributeTerm()).where);
}

// A scope may list the sealed interface that its own class constructs.
void checkSupportedSealedInterfaces(eTreeContext& ctx, eScopeSupport& scope, const eInterfaceDefinition* construction) {
  for (const eScopeExpr* supported : scope.getSupportedInterfaceList()) {
    eInterfaceDefinition* interface = eTools::tryScopeExpr2Interface(supported);
    attribute* sealed = interface ? interface->isSealed() : nullptr;
    if (sealed && interface != construction) reportSealed(ctx, scope, supported, *interface, *sealed);
  }
}

// A class may inherit from a class whose objects are of a sealed interface
// only when it constructs objects of that interface too.
void checkInheritedSealedInterfaces(eTreeContext& ctx, eClassImplementation& implementation, const eInterfaceDefinition* construction) {
  for (const eScopeExpr* inherited : implementation.getInheritedClassList()) {
    eInterfaceDefinition* interface = _tryGetClassConstructionInterface(eTools::tryScopeExpr2Class(inherited));
    attribute* sealed = interface ? interface->isSealed() : nullptr;
    if (sealed && interface != construction) reportSealed(ctx, implementation, inherited, *interface, *sealed);
  }
}

void checkSealedInterface_eScope(eTreeContext& ctx, eScopeSupport& scope) {
  if (auto* implementation = static_cast<eClassImplementation*>(scope.isClassImplementation())) {
    eInterfaceDefinition* construction = _tryGetClassConstructionInterface(implementation->tryGetClassDeclaration());
    if (!construction) return;
    checkSupportedSealedInterfaces(ctx, scope, construction);
    if (!scope.errorFlag()) checkInheritedSealedInterfaces(ctx, *implementation, construction);
  } else if (scope.isInterfaceDefinition()) {
    checkSupportedSealedInterfaces(ctx, scope, nullptr);
  }
}

void checkSealedInterfaceAll(eTreeContext& ctx, const semantics::scopeEnumerator& scopes) {
  for (eScopeSupport* scope : scopes())
    if (!scope->errorFlag()) checkSealedInterface_eScope(ctx, *scope);
}

}  // namespace

void checkSupports(eTreeContext& ctx, const semantics::scopeEnumerator& scopes) {
  check_supportConflict(ctx, scopes);
  checkSealedInterfaceAll(ctx, scopes);
}

}  // namespace zrk::compiler::scopeQualifiers

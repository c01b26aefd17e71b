// The rules that tie a class implementation's supports, inherits,
// resolutions and delegations together. Two scope expressions name the
// same scope when both are linked to the same scope object; type
// arguments are not compared.
#include <algorithm>

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/Semantics/Relations/scopeQualifiers.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Texts/memberTexts.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/Tools/scopeExpressions.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::scopeQualifiers {

namespace {


using predicateLookUp::predicatesResolutionContext;
using R = eResolution;
using G = eDelegation;


syntax::shortCursor cursorOf(const eScopeExpr* expression) { return expression->info->getCursor().where; }

// c260 at the first supports entry that names the construction interface.
void check_SupportsDuplicationWithConstructionInterface(eTreeContext& ctx, eClassImplementation& implementation) {
  eClassDeclaration* declaration = implementation.tryGetClassDeclaration();
  const eScopeExpr* construction = declaration ? declaration->constructionExpr() : nullptr;
  if (!construction) return;
  for (const eScopeExpr* supported : implementation.getSupportedInterface_nd())
    if (eTools::isEqual_eScopeExpr_byInfo(supported, construction)) {
      ctx.messages().warning(cursorOf(supported),
                             message(MessageKind::alreadySupportedInSpec, {eTools::scopeExpr2Message(supported)}));
      return;
    }
}

// The class a resolution resolves from; none for the external ones.
const eScopeExpr* _tryGetInheritedClassFromResolution(const eResolution* resolution) {
  if (auto* r = resolution->as<R::interfaceResolution>()) return r->from;
  if (auto* r = resolution->as<R::fromScopePredicateResolution>()) return r->from;
  if (auto* r = resolution->as<R::renamePredicateResolution>()) return r->from;
  return nullptr;
}

// c234 for each resolution from a class that is not inherited.
void check_ResolvedClassPresentInInheritsList(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eResolution* resolution : implementation.getResolution_nd()) {
    const eScopeExpr* from = _tryGetInheritedClassFromResolution(resolution);
    if (!from || eTools::isMemberOf_eScopeExpr_list(from, implementation.getInheritedClass_nd())) continue;
    ctx.messages().errorAndContinue(cursorOf(from),
                                    message(MessageKind::notInheritedClass, {eTools::scopeExpr2Message(from)}));
  }
}

bool isErroneous(const eScopeExpr* expression) {
  eScopeSupport* scope = expression->info->tryGetScope();
  return scope && scope->errorFlag();
}

// The class constructs objects of the interface or of one that supports it.
bool isInterfaceSupportedInInheritedClass(const eScopeExpr* interface, const eScopeExpr* from) {
  eClassDeclaration* declaration = eTools::tryScopeExpr2Class(from);
  eScopeSupport* scope = interface->info->tryGetScope();
  return declaration && scope && declaration->tryGetClassKind() && declaration->isSupportedInterface(*scope);
}

void error_NotSupportedInterface(eTreeContext& ctx, const eScopeExpr* interface, const std::u16string& other) {
  ctx.messages().errorAndContinue(
      cursorOf(interface), message(MessageKind::notSupportedInterface, {eTools::scopeExpr2Message(interface), other}));
}

// c233 for an interface resolution whose interface the implementation, or
// the class it resolves from, does not support.
void check_InterfaceResolutionAll(eTreeContext& ctx, eClassImplementation& implementation) {
  const std::vector<eScopeSupport*> supported = predicateLookUp::_getSupportedScopeAll_Impl_nd(implementation);
  for (const eResolution* resolution : implementation.getResolution_nd()) {
    auto* r = resolution->as<R::interfaceResolution>();
    if (!r || isErroneous(r->interface)) continue;
    eScopeSupport* scope = r->interface->info->tryGetScope();
    if (!scope || std::find(supported.begin(), supported.end(), scope) == supported.end())
      error_NotSupportedInterface(ctx, r->interface, std::u16string(implementation.originalName()));
    else if (!isInterfaceSupportedInInheritedClass(r->interface, r->from))
      error_NotSupportedInterface(ctx, r->interface, eTools::scopeExpr2Message(r->from));
  }
}

// The first inherits entry, or without one the first supports entry.
const eScopeExpr* _ifScopeHaveInheritsOrSupports(eClassImplementation& implementation) {
  if (!implementation.getInheritedClass_nd().empty()) return implementation.getInheritedClass_nd().front();
  if (!implementation.getSupportedInterface_nd().empty()) return implementation.getSupportedInterface_nd().front();
  return nullptr;
}

// c284 once for supports or inherits in a class without objects; c307 for
// each inherited class without objects.
void check_InheritsConstrObject(eTreeContext& ctx, eClassImplementation& implementation) {
  eClassDeclaration* declaration = implementation.tryGetClassDeclaration();
  if (const eScopeExpr* first = _ifScopeHaveInheritsOrSupports(implementation);
      first && declaration && !declaration->is_objectProvider()) {
    ctx.messages().errorAndContinue(cursorOf(first),
                                    message(MessageKind::illegalSupportsInherits, {declaration->message()}));
    ctx.messages().seeAlso(declaration->getCursor().where);
  }
  for (const eScopeExpr* inherited : implementation.getInheritedClass_nd()) {
    eClassDeclaration* from = eTools::tryScopeExpr2Class(inherited);
    if (from && !from->is_objectProvider())
      ctx.messages().errorAndContinue(
          cursorOf(inherited), message(MessageKind::classCanNotBeInherited, {eTools::scopeExpr2Message(inherited)}));
  }
}

void check_NoPredicateForResolve_ePredicateResolution(eTreeContext& ctx, const ePredicateResolution* entry,
                                                      eClassImplementation& implementation,
                                                      predicatesResolutionContext context) {
  if (predicateLookUp::_getPredicatesOrPropertiesForPredicateResolution_Implementation(implementation, entry, context)
          .empty())
    reportNoPredicateForResolveError(ctx, implementation, entry);
}

// c277 for resolved and delegated entries that name nothing.
void check_NoPredicateForResolve(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eResolution* resolution : implementation.getResolution_nd())
    if (const ePredicateResolution* entry = eTools::tryGetPredicateResolution(resolution))
      check_NoPredicateForResolve_ePredicateResolution(ctx, entry, implementation,
                                                       predicatesResolutionContext::prc_PredicateResolve);
  for (const eResolution* resolution : implementation.getResolution_nd()) {
    auto* r = resolution->as<R::fromScopePredicateResolution>();
    eClassDeclaration* declaration = r ? eTools::tryScopeExpr2Class(r->from) : nullptr;
    eInterfaceDefinition* interface = declaration ? predicateLookUp::_tryGetFormalConstructionInterface(*declaration) : nullptr;
    if (!interface) continue;
    if (predicateLookUp::_getPredicatesOrPropertiesForPredicateResolution_Interface(
            *interface, r->predicate, predicatesResolutionContext::prc_PredicateResolve)
            .empty() &&
        !declaration->errorFlag())
      reportNoPredicateForResolveError(ctx, *declaration, r->predicate);
  }
  for (const eDelegation* delegation : implementation.getDelegation_nd())
    if (auto* d = delegation->as<G::predicateDelegation>())
      check_NoPredicateForResolve_ePredicateResolution(ctx, d->predicate, implementation,
                                                       predicatesResolutionContext::prc_Delegation);
}

// Conflicting properties: either states none, or both state the same
// kind, arity (an unstated one equals only another unstated one) and
// ellipsis.
bool isConflictPredicateResolutionProperties(const ePredicateResolutionProperties* a,
                                             const ePredicateResolutionProperties* b) {
  auto* p = a->as<ePredicateResolutionProperties::predicateResolutionProperties>();
  auto* q = b->as<ePredicateResolutionProperties::predicateResolutionProperties>();
  if (!p || !q) return true;
  return p->predicateOrFunction == q->predicateOrFunction && p->arity == q->arity && p->ellipsis == q->ellipsis;
}

bool isConflictPredicateResolutions(const ePredicateResolution* a, const ePredicateResolution* b) {
  return a->symbol == b->symbol && isConflictPredicateResolutionProperties(a->properties, b->properties);
}

// c228 at a predicate delegation that a resolution also covers.
void check_BothResolvedAndDelegatedPredicate(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eDelegation* delegation : implementation.getDelegation_nd()) {
    auto* d = delegation->as<G::predicateDelegation>();
    if (!d) continue;
    for (const eResolution* resolution : implementation.getResolution_nd()) {
      const ePredicateResolution* r = eTools::tryGetPredicateResolution(resolution);
      if (r && isConflictPredicateResolutions(r, d->predicate))
        ctx.messages().errorAndContinue(
            d->cursor.where, message(MessageKind::duplicatedResolve, {eTools::predicateResolution2Message(r)}));
    }
  }
}

// c259 at an interface resolution of an interface that is also delegated.
void check_BothResolvedAndDelegatedInterface(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eDelegation* delegation : implementation.getDelegation_nd()) {
    auto* d = delegation->as<G::interfaceDelegation>();
    eScopeSupport* delegated = d ? eTools::tryGetScopeFromScopeExpr(d->interface) : nullptr;
    if (!delegated) continue;
    for (const eResolution* resolution : implementation.getResolution_nd()) {
      auto* r = resolution->as<R::interfaceResolution>();
      if (!r || eTools::tryGetScopeFromScopeExpr(r->interface) != delegated) continue;
      ctx.messages().errorAndContinue(
          cursorOf(r->interface), message(MessageKind::predResolveOverriden, {eTools::scopeExpr2Message(r->interface)}));
      ctx.messages().seeAlso(cursorOf(d->interface));
    }
  }
}

// Both fact terms are unqualified names with the same selector name.
bool isSameFact(const G::interfaceDelegation* a, const G::interfaceDelegation* b) {
  auto* p = a->to->as<eTerm::namedTerm>();
  auto* q = b->to->as<eTerm::namedTerm>();
  return p && q && p->scope->as<eScopeExprOpt::noScope>() && q->scope->as<eScopeExprOpt::noScope>() &&
         p->selector->symbol == q->selector->symbol;
}

// c259 at the delegation of an interface that another delegated interface
// supports: a warning when both delegate to the same fact.
void check_DelegationOverride(eTreeContext& ctx, eClassImplementation& implementation) {
  for (const eDelegation* first : implementation.getDelegation_nd()) {
    auto* d1 = first->as<G::interfaceDelegation>();
    eScopeSupport* delegated = d1 ? eTools::tryGetScopeFromScopeExpr(d1->interface) : nullptr;
    if (!delegated) continue;
    for (eScopeSupport* supported : predicateLookUp::_getSupportedScopeAll_nd(*delegated))
      for (const eDelegation* second : implementation.getDelegation_nd()) {
        auto* d2 = second->as<G::interfaceDelegation>();
        if (!d2 || eTools::tryGetScopeFromScopeExpr(d2->interface) != supported) continue;
        const Message overridden =
            message(MessageKind::predResolveOverriden, {eTools::scopeExpr2Message(d2->interface)});
        if (isSameFact(d1, d2))
          ctx.messages().warning(eTools::getCursor_eDelegation(second).where, overridden);
        else
          ctx.messages().errorAndContinue(eTools::getCursor_eDelegation(second).where, overridden);
        ctx.messages().seeAlso(eTools::getCursor_eDelegation(first).where);
      }
  }
}

}  // namespace

void check_SupportAndInheritsAndResolves(eTreeContext& ctx, eClassImplementation& implementation) {
  check_SupportsDuplicationWithConstructionInterface(ctx, implementation);
  check_ResolvedClassPresentInInheritsList(ctx, implementation);
  check_InterfaceResolutionAll(ctx, implementation);
  check_InheritsConstrObject(ctx, implementation);
  check_NoPredicateForResolve(ctx, implementation);
  check_BothResolvedAndDelegatedPredicate(ctx, implementation);
  check_BothResolvedAndDelegatedInterface(ctx, implementation);
  check_DelegationOverride(ctx, implementation);
}

}  // namespace zrk::compiler::scopeQualifiers

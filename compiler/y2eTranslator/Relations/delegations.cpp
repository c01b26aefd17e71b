// The delegate sections of an implementation: interfaces and predicates
// handed to a named target (a fact or property resolved later).
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Relations/relationsSupport.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"

namespace zrk::compiler::y2eTranslator {

namespace {

using eTree::make;

// The target as an unqualified name term.
const eTerm* eTermFromyName(translation& t, const yTree::yName* name) {
  return make<eTerm::namedTerm>(
      t.ctx, eTermInfo::_new(t.ctx, *name->cursor), make<eScopeExprOpt::noScope>(t.ctx),
      make<eSelector>(t.ctx, eNamedTermInfo::_new(t.ctx, *name->cursor), name->identity, t.ctx.keepText(name->text)));
}

// Null (fails) when the delegated predicate's arity is refused.
const eDelegation* translateDelegation(translation& t, const yTree::yDelegation* delegation) {
  using D = yTree::yDelegation;
  if (auto* interface = delegation->as<D::interfaceDelegation>()) {
    const eScopeExpr* delegated = translateScopeExpr(t, interface->interface);
    return make<eDelegation::interfaceDelegation>(t.ctx, *interface->cursor, delegated,
                                                  eTermFromyName(t, interface->target));
  }
  auto* predicate = delegation->as<D::predicateDelegation>();
  const ePredicateResolution* delegated = translatePredicateResolution(t, predicate->predicate);
  if (!delegated) return nullptr;
  return make<eDelegation::predicateDelegation>(t.ctx, *predicate->cursor, delegated,
                                                eTermFromyName(t, predicate->target));
}

// Succeeds, after reporting at the new delegation with a see-also at the
// earlier, when the new one overrides the earlier (c259) or delegates the
// same interface again (c228).
bool isConflictDelegations(translation& t, const eDelegation* added, const eDelegation* earlier) {
  using D = eDelegation;
  if (auto* predicate = added->as<D::predicateDelegation>()) {
    auto* other = earlier->as<D::predicateDelegation>();
    if (!other || !isPredicateResolutionOverride(predicate->predicate, other->predicate)) return false;
    t.c.messages.errorAndContinue(
        predicate->cursor.where,
        message(MessageKind::predResolveOverriden, {eTools::predicateResolution2Message(predicate->predicate)}));
    t.c.messages.seeAlso(other->cursor.where);
    return true;
  }
  auto* interface = added->as<D::interfaceDelegation>();
  auto* other = earlier->as<D::interfaceDelegation>();
  if (!other || !eTools::isEqual_eScopeExpr_byName(interface->interface, other->interface)) return false;
  t.c.messages.errorAndContinue(
      interface->cursor.where,
      message(MessageKind::duplicatedResolve, {eTools::scopeExpr2Message(interface->interface)}));
  t.c.messages.seeAlso(other->cursor.where);
  return true;
}

// Only the first conflicting earlier delegation is reported.
bool checkNewDelegation(translation& t, const eDelegation* added, const eClassImplementation& implementation) {
  for (const eDelegation* earlier : implementation.getDelegation_nd())
    if (isConflictDelegations(t, added, earlier)) return false;
  return true;
}

}  // namespace

void translateDelegationsSection(y2eRun& r, const yTree::ySection::delegations* section, eScope& scope) {
  auto& implementation = static_cast<eClassImplementation&>(scopeObject(r, scope).mustGetClassImplementation());
  for (const yTree::yDelegation* written : section->delegations) {
    const eDelegation* delegation = translateDelegation(r, written);
    if (delegation && checkNewDelegation(r, delegation, implementation)) implementation.addDelegation(delegation);
  }
}

}  // namespace zrk::compiler::y2eTranslator

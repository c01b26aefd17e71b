// The resolve sections of an implementation: where interfaces and
// predicates that it does not define by clauses come from.
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Relations/relationsSupport.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"

namespace zrk::compiler::y2eTranslator {

namespace {

using eTree::make;

// The parts in source order; null (fails) when the resolved predicate's
// arity is refused. The cursor of the resolution is not kept.
const eResolution* translateResolution(translation& t, const yTree::yResolution* resolution) {
  using Y = yTree::yResolution;
  using E = eResolution;
  if (auto* interface = resolution->as<Y::interfaceResolution>()) {
    const eScopeExpr* resolved = translateScopeExpr(t, interface->interface);
    return make<E::interfaceResolution>(t.ctx, resolved, translateScopeExpr(t, interface->source));
  }
  if (auto* external = resolution->as<Y::externalPredicateResolution>()) {
    const ePredicateResolution* predicate = translatePredicateResolution(t, external->predicate);
    return predicate ? make<E::externalPredicateResolution>(t.ctx, predicate) : nullptr;
  }
  if (auto* external = resolution->as<Y::externalFromPredicateResolution>()) {
    const ePredicateResolution* predicate = translatePredicateResolution(t, external->predicate);
    return predicate ? make<E::externalFromPredicateResolution>(t.ctx, predicate, translateTerm(t, external->library))
                     : nullptr;
  }
  if (auto* fromScope = resolution->as<Y::fromScopePredicateResolution>()) {
    const ePredicateResolution* predicate = translatePredicateResolution(t, fromScope->predicate);
    return predicate ? make<E::fromScopePredicateResolution>(t.ctx, predicate, translateScopeExpr(t, fromScope->source))
                     : nullptr;
  }
  auto* rename = resolution->as<Y::renamePredicateResolution>();
  const ePredicateResolution* predicate = translatePredicateResolution(t, rename->predicate);
  return predicate ? make<E::renamePredicateResolution>(t.ctx, predicate, translateScopeExpr(t, rename->source),
                                                        rename->sourceName->identity)
                   : nullptr;
}

// The scope a resolution takes from; null (fails) for external ones.
const eScopeExpr* tryGetFromScopeFromResolution(const eResolution* resolution) {
  return eTree::visit(resolution, [](auto* r) -> const eScopeExpr* {
    if constexpr (requires { r->from; })
      return r->from;
    else
      return nullptr;
  });
}

// Two resolutions of one interface, whatever they are resolved from:
// warning c228 at the new one's interface, see also the earlier's.
bool isConflictInterfaceResolutions(translation& t, const eResolution* added, const eResolution* earlier) {
  auto* interface = added->as<eResolution::interfaceResolution>();
  auto* other = earlier->as<eResolution::interfaceResolution>();
  if (!interface || !other || !eTools::isEqual_eScopeExpr_byName(interface->interface, other->interface))
    return false;
  t.c.messages.warning(eTools::getCursor_eScopeExpr(interface->interface).where,
                       message(MessageKind::duplicatedResolve, {eTools::scopeExpr2Message(interface->interface)}));
  t.c.messages.seeAlso(eTools::getCursor_eScopeExpr(other->interface).where);
  return true;
}

// The kind of predicate resolution plays no part: a predicate resolved
// from one scope conflicts with the same predicate resolved from another
// or as external.
bool isConflictResolutions(translation& t, const eResolution* added, const eResolution* earlier) {
  const ePredicateResolution* predicate = eTools::tryGetPredicateResolution(added);
  const ePredicateResolution* other = eTools::tryGetPredicateResolution(earlier);
  if (predicate && other && isConflictPredicateResolutions(t, predicate, other)) return true;
  return isConflictInterfaceResolutions(t, added, earlier);
}

// A resolution from the implementation itself is c213 and not compared
// further; otherwise only the first conflicting earlier one is reported.
bool checkNewResolution(translation& t, const eResolution* resolution, eClassImplementation& implementation) {
  if (const eScopeExpr* from = tryGetFromScopeFromResolution(resolution))
    if (ifScopeRefsToItself(t, implementation, from)) return false;
  for (const eResolution* earlier : implementation.getResolution_nd())
    if (isConflictResolutions(t, resolution, earlier)) return false;
  return true;
}

}  // namespace

void translateResolutionsSection(y2eRun& r, const yTree::ySection::resolutions* section, eScope& scope) {
  auto& implementation = static_cast<eClassImplementation&>(scopeObject(r, scope).mustGetClassImplementation());
  for (const yTree::yResolution* written : section->resolutions) {
    const eResolution* resolution = translateResolution(r, written);
    if (resolution && checkNewResolution(r, resolution, implementation)) implementation.addResolution(resolution);
  }
}

}  // namespace zrk::compiler::y2eTranslator

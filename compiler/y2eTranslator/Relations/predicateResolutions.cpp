// Predicate resolutions as resolve, delegate and predicates-from sections
// write them, and how two of one name relate.
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Relations/relationsSupport.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/format.h"

namespace zrk::compiler::y2eTranslator {

namespace {

using yProperties = yTree::yPredicateResolutionProperties;
using eProperties = ePredicateResolutionProperties;

// The largest arity a translated resolution holds.
constexpr uint32_t largestArity = 2147483647u;
// The bound the checker names: it has reported arities from it on.
constexpr uint32_t checkerArityBound = 4294967295u;

// Null (fails) as translateResolutionPredicateArity; the cursor of the
// properties is not kept.
const eProperties* translateResolutionProperties(translation& t, const yProperties* properties) {
  auto* written = properties->as<yProperties::predicateResolutionProperties>();
  if (!written) return eTree::make<eProperties::noPredicateResolutionProperties>(t.ctx);
  std::optional<int32_t> arity = translateResolutionPredicateArity(t, written->arity);
  if (!arity) return nullptr;
  return eTree::make<eProperties::predicateResolutionProperties>(
      t.ctx, written->function ? basicTypes::predicateOrFunction::functionKind
                               : basicTypes::predicateOrFunction::predicateKind,
      *arity, written->ellipsis->as<yTree::yEllipsis::ellipsis>() ? eEllipsis::ellipsis : eEllipsis::noEllipsis);
}

}  // namespace

std::optional<int32_t> translateResolutionPredicateArity(translation& t, const yTree::yResolveArity* arity) {
  auto* written = arity->as<yTree::yResolveArity::arity>();
  if (!written) return -1;
  std::optional<uint32_t> value = yTreeChecker::tryGetResolveArity(t.c.scalarTypes, written->digits);
  if (!value || *value >= checkerArityBound) return std::nullopt;
  if (*value > largestArity) {
    t.c.messages.errorAndContinue(written->cursor->where, message(MessageKind::invalidPredicateResolutionArity,
                                                                  {zrk::format(u"%u", largestArity)}));
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

const ePredicateResolution* translatePredicateResolution(translation& t,
                                                         const yTree::yPredicateResolution* resolution) {
  const eProperties* properties = translateResolutionProperties(t, resolution->properties);
  if (!properties) return nullptr;
  const yTree::yName* name = resolution->name;
  return eTree::make<ePredicateResolution>(t.ctx, eBaseInfo::_new(t.ctx, *resolution->cursor), name->identity,
                                           t.ctx.keepText(name->text), properties);
}

bool isResolutionPropertiesOverride(const eProperties* first, const eProperties* second) {
  return (first->as<eProperties::noPredicateResolutionProperties>() != nullptr) !=
         (second->as<eProperties::noPredicateResolutionProperties>() != nullptr);
}

bool isPredicateResolutionOverride(const ePredicateResolution* first, const ePredicateResolution* second) {
  return first->symbol == second->symbol && isResolutionPropertiesOverride(first->properties, second->properties);
}

bool isConflictResolutionProperties(const eProperties* first, const eProperties* second) {
  auto* p = first->as<eProperties::predicateResolutionProperties>();
  auto* q = second->as<eProperties::predicateResolutionProperties>();
  if (!p || !q) return !p && !q;
  if (p->predicateOrFunction != q->predicateOrFunction) return false;
  bool pEllipsis = p->ellipsis == eEllipsis::ellipsis;
  bool qEllipsis = q->ellipsis == eEllipsis::ellipsis;
  if (!pEllipsis && !qEllipsis) return p->arity == q->arity;
  if (!pEllipsis) return p->arity >= q->arity;
  return p->arity <= q->arity;
}

bool isConflictPredicateResolutions(translation& t, const ePredicateResolution* first,
                                    const ePredicateResolution* second) {
  if (first->symbol != second->symbol) return false;
  auto at = eTools::getCursor_ePredicateResolution(first).where;
  if (isConflictResolutionProperties(first->properties, second->properties)) {
    t.c.messages.warning(at, message(MessageKind::duplicatedResolve, {std::u16string(second->string)}));
  } else if (isResolutionPropertiesOverride(first->properties, second->properties)) {
    t.c.messages.errorAndContinue(at, message(MessageKind::predResolveOverriden, {std::u16string(first->string)}));
  } else {
    return false;
  }
  t.c.messages.seeAlso(eTools::getCursor_ePredicateResolution(second).where);
  return true;
}

}  // namespace zrk::compiler::y2eTranslator

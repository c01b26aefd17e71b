// The predicates-from and properties-from sections of an interface: the
// predicates or properties it takes over from another interface.
#include <span>
#include <utility>
#include <vector>

#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/eTree/flowAndNameEquality.h"
#include "compiler/y2eTranslator/Relations/relationsSupport.h"
#include "compiler/y2eTranslator/Relations/y2eRelations.h"

namespace zrk::compiler::y2eTranslator {

namespace {

using resolutionList = std::vector<const ePredicateResolution*>;

// Resolutions whose arity is refused are left out.
resolutionList translatePredicatesFromList(translation& t, List<const yTree::yPredicateResolution*> written) {
  resolutionList translated;
  for (const yTree::yPredicateResolution* resolution : written)
    if (const ePredicateResolution* predicate = translatePredicateResolution(t, resolution))
      translated.push_back(predicate);
  return translated;
}

// The resolutions of the earlier entries of the kind that take from the
// same interface, in the order of the entries.
resolutionList getInterfacePRList(const eScopeExpr* from,
                                  const std::vector<const ePredicatesOrPropertiesFrom*>& entries) {
  resolutionList earlier;
  for (const ePredicatesOrPropertiesFrom* entry : entries) {
    auto [interface, names] = eTree::visit(entry, [](auto* e) { return std::pair(e->interface, e->names); });
    if (eTools::isEqual_eScopeExpr_byName(interface, from)) earlier.insert(earlier.end(), names.begin(), names.end());
  }
  return earlier;
}

// Succeeds when no element conflicts with the resolution; fails at the
// first that does, which has been reported.
template <class Range>
bool findPResolutionInList_withErrorReport(translation& t, const ePredicateResolution* resolution,
                                           const Range& list) {
  for (const ePredicateResolution* element : list)
    if (isConflictPredicateResolutions(t, resolution, element)) return false;
  return true;
}

// The new resolutions without those that conflict with an earlier one.
resolutionList clearDup_preedicatesResolutionList_andReport(translation& t, const resolutionList& added,
                                                            const resolutionList& earlier) {
  resolutionList kept;
  for (const ePredicateResolution* resolution : added)
    if (findPResolutionInList_withErrorReport(t, resolution, earlier)) kept.push_back(resolution);
  return kept;
}

// Of two conflicting resolutions in one list the later one stays.
resolutionList clearInternalDup_predicatesResolutionList_andReport(translation& t, const resolutionList& list) {
  resolutionList kept;
  for (size_t i = 0; i < list.size(); ++i)
    if (findPResolutionInList_withErrorReport(t, list[i], std::span(list).subspan(i + 1))) kept.push_back(list[i]);
  return kept;
}

void addPredicatesOrPropertiesFrom_withCheck(translation& t, bool isPredicates, eInterfaceDefinition& interface,
                                             const eScopeExpr* from, const resolutionList& added) {
  if (ifScopeRefsToItself(t, interface, from)) return;
  resolutionList earlier = getInterfacePRList(
      from, isPredicates ? interface.getPredicatesFromList() : interface.getPropertiesFromList());
  resolutionList kept = clearInternalDup_predicatesResolutionList_andReport(
      t, clearDup_preedicatesResolutionList_andReport(t, added, earlier));
  if (kept.empty()) return;
  ListBuilder names(t.ctx.arena());
  for (const ePredicateResolution* resolution : kept) names.append(resolution);
  using E = ePredicatesOrPropertiesFrom;
  auto list = names.list<const ePredicateResolution*>();
  const E* entry = isPredicates ? static_cast<const E*>(eTree::make<E::predicatesFrom>(t.ctx, from, list))
                                : eTree::make<E::propertiesFrom>(t.ctx, from, list);
  interface.addPredicatesOrPropertiesFrom(entry);
}

void translatePredicatesOrPropertiesFromSectionContent(y2eRun& r, bool isPredicates, const yTree::yScopeExpr* source,
                                                       List<const yTree::yPredicateResolution*> written,
                                                       eScope& scope) {
  auto& interface = static_cast<eInterfaceDefinition&>(scopeObject(r, scope).mustGetInterfaceDefinition());
  resolutionList added = translatePredicatesFromList(r, written);
  addPredicatesOrPropertiesFrom_withCheck(r, isPredicates, interface, translateScopeExpr(r, source), added);
}

}  // namespace

void translatePredicatesFromSection(y2eRun& r, const yTree::ySection::predicatesFrom* section, eScope& scope) {
  translatePredicatesOrPropertiesFromSectionContent(r, true, section->source, section->predicates, scope);
}

void translatePropertiesFromSection(y2eRun& r, const yTree::ySection::propertiesFrom* section, eScope& scope) {
  translatePredicatesOrPropertiesFromSectionContent(r, false, section->source, section->properties, scope);
}

}  // namespace zrk::compiler::y2eTranslator

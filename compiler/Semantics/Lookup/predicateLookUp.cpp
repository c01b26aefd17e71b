// The resolution and clause look-ups: in a class implementation through
// its own look-up of the name (supported scopes included), in an
// interface through the scope search of it and its supported interfaces.
#include "compiler/Semantics/Lookup/predicateLookUp.h"

#include "compiler/eTree/Tools/literalAndFlowTests.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeSubstitution.h"

namespace zrk::compiler::predicateLookUp {

namespace {

// The same alternative holding the same information object; the
// substitutions are not compared.
bool _compareDeclSubst(const declSubst* a, const declSubst* b) {
  return a->member->kind == b->member->kind && eTools::getMemberInfo(a->member) == eTools::getMemberInfo(b->member);
}

}  // namespace

declSubstList _getPredicatesAndFactsAndPropertiesForCriteria_impl(const predicateLookUpCriteria& criteria,
                                                                  eClassImplementation& implementation) {
  lookUpIdent ident{criteria.name, -1,
                    lookUpKind::nodomain(returnKind::noMatterReturnKind, parenthesesKind::noMatterParenthesKind,
                                         isObjectKind::noMatterIsObject),
                    reportError::none()};
  declSubstList visible =
      implementation.lookUpDS_inscope_and_supports(*typeSubstitution::null(implementation.context()), ident);
  declSubstList found;
  for (const declSubst* candidate : visible) {
    if (!isPredicateOrFactOrPropertyForCriteriaDS(candidate, criteria)) continue;
    bool seen = false;
    for (const declSubst* kept : found) seen = seen || _compareDeclSubst(kept, candidate);
    if (!seen) found.push_back(candidate);
  }
  return found;
}

std::vector<const eMemberDeclaration*> _getPredicatesAndFactsForCriteria_interf(const predicateLookUpCriteria& criteria,
                                                                                eInterfaceDefinition& interface) {
  std::vector<eScopeSupport*> scopes{&interface};
  for (eScopeSupport* supported : _getSupportedScopeAll_nd(interface)) scopes.push_back(supported);
  std::vector<const eMemberDeclaration*> found;
  for (eScopeSupport* scope : scopes)
    for (const eMemberDeclaration* member : _findPredicateOrFactOrPropertyForCriteria(*scope, criteria))
      found.push_back(member);
  return found;
}

declSubstList _getPredicatesOrPropertiesForPredicateResolution_Implementation(eClassImplementation& implementation,
                                                                              const ePredicateResolution* resolution,
                                                                              predicatesResolutionContext context) {
  return _getPredicatesAndFactsAndPropertiesForCriteria_impl(_getPredicateResolutionLookUpCriteria(resolution, context),
                                                             implementation);
}

std::vector<const eMemberDeclaration*> _getPredicatesOrPropertiesForPredicateResolution_Interface(
    eInterfaceDefinition& interface, const ePredicateResolution* resolution, predicatesResolutionContext context) {
  return _getPredicatesAndFactsForCriteria_interf(_getPredicateResolutionLookUpCriteria(resolution, context),
                                                  interface);
}

declSubstList _getPredicatesAndFactsAndPropertiesForClause(const eClause* clause, eClassImplementation& implementation) {
  auto [arity, ellipsis] = eTools::getArgumentsArityAndEllipsis(clause->head);
  predicateLookUpCriteria criteria{clause->name->symbol,
                                   static_cast<int32_t>(arity),
                                   ellipsis,
                                   _returnValue2PredicateKind(clause->result),
                                   ifCareOfTypeExpr::careOfTypeExpr,
                                   ifTryFacts::tryFacts,
                                   ifTryProperties::tryProperties};
  return _getPredicatesAndFactsAndPropertiesForCriteria_impl(criteria, implementation);
}

}  // namespace zrk::compiler::predicateLookUp

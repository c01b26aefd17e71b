// The resolution of one member, through the criteria of the resolution
// look-up: a resolution names predicates, constructors and properties,
// never facts.
#include "compiler/Semantics/Lookup/memberResolution.h"

#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/eTree/Tools/memberAccessors.h"

namespace zrk::compiler::predicateChecks {

bool isResolutionOfPredicateOrProperty(const ePredicateResolution* resolution, const eMemberDeclaration* member) {
  return predicateLookUp::isPredicateOrFactOrPropertyForCriteria(
      member, predicateLookUp::_getPredicateResolutionLookUpCriteria(
                  resolution, predicateLookUp::predicatesResolutionContext::prc_PredicateResolve));
}

const eResolution* _tryGetResolutionForPredicateOrProperty(const eMemberDeclaration* member,
                                                           const eClassImplementation& implementation) {
  for (const eResolution* resolution : implementation.getResolution_nd())
    if (const ePredicateResolution* predicate = eTools::tryGetPredicateResolution(resolution))
      if (isResolutionOfPredicateOrProperty(predicate, member)) return resolution;
  return nullptr;
}

}  // namespace zrk::compiler::predicateChecks

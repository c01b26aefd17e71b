// Which resolution of a class implementation applies to a member: the
// first whose predicate resolution names the member by name and, when it
// states them, by arity, ellipsis and kind. A pure query like the rest of
// the look-up: nothing is reported or changed.
#pragma once

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"

namespace zrk::compiler::predicateChecks {

// The name (symbol identity) and, for a predicate or constructor its
// declared type, for a property its predicate arrow type, against the
// stated properties; any other member is never named.
bool isResolutionOfPredicateOrProperty(const ePredicateResolution* resolution, const eMemberDeclaration* member);
// In the implementation's resolution order; an interface resolution never
// applies. Null (fails) when none does.
const eResolution* _tryGetResolutionForPredicateOrProperty(const eMemberDeclaration* member,
                                                           const eClassImplementation& implementation);

}  // namespace zrk::compiler::predicateChecks

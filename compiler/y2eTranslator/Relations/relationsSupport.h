// What the relation translations share: the self-reference check of a
// scope, the translation of a predicate resolution (name, with optional
// arity, function marker and ellipsis) and the relations between two
// predicate resolutions.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/eTree.h"
#include "compiler/parser/yTree.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::y2eTranslator {

// The scope object that scope construction made; a bare placeholder
// record is an internal error.
eScopeSupport& scopeObject(translation& t, eScope& scope);

// Succeeds, after warning c213 at the reference, when the reference names
// the scope itself: its name, its number of type arguments and an
// agreeing namespace (equal, or one empty and the other the root).
bool ifScopeRefsToItself(translation& t, const eScopeSupport& scope, const eScopeExpr* reference);

// The predicate resolution; null (fails) after c167 at the arity when the
// written arity is above 2147483647. An arity the checker refused already
// (not digits, or 4294967295 and above) fails without a second message.
const ePredicateResolution* translatePredicateResolution(translation& t, const yTree::yPredicateResolution* resolution);
// -1 for no arity; empty (fails) as translatePredicateResolution.
std::optional<int32_t> translateResolutionPredicateArity(translation& t, const yTree::yResolveArity* arity);

// The same name, one of the two named by name alone and the other with
// properties.
bool isPredicateResolutionOverride(const ePredicateResolution* first, const ePredicateResolution* second);
// Exactly one of the two is noPredicateResolutionProperties.
bool isResolutionPropertiesOverride(const ePredicateResolutionProperties* first,
                                    const ePredicateResolutionProperties* second);

// Succeeds, after reporting at the first with a see-also at the second,
// when the two resolutions of one name conflict: warning c228 when the
// first repeats the second (isConflictResolutionProperties), error c259
// when one overrides the other. Fails silently otherwise.
bool isConflictPredicateResolutions(translation& t, const ePredicateResolution* first,
                                    const ePredicateResolution* second);
// Whether the first properties repeat the second: both absent, or the same
// kind with arities that meet (an ellipsis standing for "at least").
bool isConflictResolutionProperties(const ePredicateResolutionProperties* first,
                                    const ePredicateResolutionProperties* second);

}  // namespace zrk::compiler::y2eTranslator

// The immediate supertypes of a type, for the search of a lowest common
// supertype and the superfluous-conversion checks: the supertype a subtype
// domain declares, the supertypes of an object type, the basic types
// directly above the type's kind, and the base types of the literal types.
// A basic type found is a new type name at the asked type's cursor.
//
// Object types have no supertypes here yet: the scopes do not record the
// interfaces they support.
#pragma once

#include <functional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// Every immediate supertype, in order, duplicates kept.
void _getImmediateSuperType_nd(eTreeContext& ctx, const eTypeExpression* type,
                               const std::function<void(const eTypeExpression*)>& produce);
// The one supertype the type's domain declares (through boxes and one-
// argument inline applications); null when none.
const eTypeExpression* _tryGetUniqueImmediateSuperType(eTreeContext& ctx, const eTypeExpression* type);
// A declared supertype as a type name: a name itself, or the base name of
// an integral or float type; null for other forms.
const eTypeExpression* _tryGetUniqueImmediateSuperType1(eTreeContext& ctx, const eTypeExpression* super);

}  // namespace zrk::compiler::eTypeTools

// Whether a conversion of a term to a type cannot change the value: the
// term's type is the target, the target's synonym definition, or a subtype
// whose one supertype is the target; or the term is a literal that already
// lies in the target's range. A constant an earlier compile-time
// conversion produced is superfluous to convert again only when the
// earlier target's whole range and the value fit the new target; a real32
// produced that way is never superfluous to convert to real32 again.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

bool isSuperfluousConversion(eTreeContext& ctx, const eTypeExpression* from, const eTypeExpression* to,
                             const eTerm* term);

}  // namespace zrk::compiler::eTypeTools

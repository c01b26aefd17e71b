// The range check of a constant's calculated value against its numeric
// type, one of the member declaration checks of the phase's last step.
#pragma once

#include "compiler/eTree/DeclInfo/eConstantInfo.h"

namespace zrk::compiler::semanticChecks {

// c224 (with a see-also at a program's domain) when the constant's
// calculated literal lies outside the range of its numeric type. Nothing
// for a constant without a calculated value, with a value of another
// family than its type (an integral value of a real type ...), with a type
// that is not numeric, or written as an unchecked conversion (which says
// the value is meant to wrap).
void check_Constant(eTreeContext& ctx, eConstantInfo& constant);

}  // namespace zrk::compiler::semanticChecks

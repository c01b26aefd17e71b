// Whether a literal lies in the range of numeric properties: the two tests
// the superfluous-conversion check asks. An integral literal lies in float
// properties by its real value; a float literal never lies in integral
// properties; a negative value never lies in an unsigned range; a
// not-a-number or an infinity lies in every float range.
#pragma once

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

bool isInRange_NumericProperties(basicTypes::unifyOperationKind unification,
                                 const eDomainInfo::numericProperties& properties, const eLiteral* literal);
// Only a literal of the properties' own family (integral or float).
bool isInRange_IfSameNumericProperties(basicTypes::unifyOperationKind unification,
                                       const eDomainInfo::numericProperties& properties, const eLiteral* literal);

}  // namespace zrk::compiler::eTypeTools

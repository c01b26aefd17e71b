// STAND-IN for the monitor check that the clause linking calls after the
// last family of a class implementation: the entry guards of a monitor's
// predicates against their clauses. It has its final signature and does
// nothing; it is deleted here when the monitor checks define it.
#pragma once

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"

namespace zrk::compiler::monitorSemantics {

inline void validateGuardsForClauses(eTreeContext&, eClassImplementation&) {}

}  // namespace zrk::compiler::monitorSemantics

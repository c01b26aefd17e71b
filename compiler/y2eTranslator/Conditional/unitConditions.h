// What conditional compilation asks of the compilation unit the driver
// hands over: the look-ups of conditions (conditionScopes) and the scopes
// exported so far.
#pragma once

#include <memory>
#include <vector>

#include "compiler/eTree/Calculate/conditionScopes.h"
#include "compiler/y2eTranslator/y2eTranslator.h"

namespace zrk::compiler::conditionalBlocksStorage {

// The unit's look-ups for conditions; the unit must hold its built-in
// class and outlive the answer.
std::unique_ptr<conditionScopes> conditionScopesOf(eCompilationUnit& unit);
// The scopes #export directives have exported so far, in order.
const std::vector<const eScopeExpr*>& exportClassesOf(eCompilationUnit& unit);

}  // namespace zrk::compiler::conditionalBlocksStorage

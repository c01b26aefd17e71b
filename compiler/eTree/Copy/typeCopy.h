// Deep copies of type expressions, type names and variables, scope
// expressions, flows and flow patterns: every information object in them
// made anew with its attributes (types have no copy mode). Integral, real,
// compound and built-in types are not copied: the copy holds
// noTypeExpression there and a not-implemented error is reported.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

const eTypeExpression* copyTypeExpression(eTreeContext& ctx, const eTypeExpression* type);
List<const eTypeExpression*> copyTypeExpression_list(eTreeContext& ctx, List<const eTypeExpression*> types);
const eTypeName* copyTypeName(eTreeContext& ctx, const eTypeName* name);
const eTypeVariable* copyTypeVariable(eTreeContext& ctx, const eTypeVariable* variable);
const eScopeExprOpt* copyScopeExprOpt(eTreeContext& ctx, const eScopeExprOpt* scope);
const eScopeExpr* copyScopeExpression(eTreeContext& ctx, const eScopeExpr* scope);
const eEllipsisType* copyEllipsisType(eTreeContext& ctx, const eEllipsisType* ellipsis);
const eFlow* copyFlow(eTreeContext& ctx, const eFlow* flow);
List<const eFlow*> copyFlowList(eTreeContext& ctx, List<const eFlow*> flows);
const eFlowPattern* copyFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern);

}  // namespace zrk::compiler::eTools

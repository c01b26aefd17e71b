// The source cursor of every kind of tree item, for messages, browse
// records and debug information. The tree holds positions only in its
// information objects (and a few cursor fields); these operations return
// the cursor the tree holds, or the predefined cursor for items without a
// position. Only a flow list's cursor is made anew: it spans its flows.
#pragma once

#include "compiler/eTree/eTree.h"
#include "foundation/syntaxCursor.h"

namespace zrk::compiler::eTools {

// The cursor of the term's information object; for a reference, of the
// referenced term (followed through references); noTerm: predefined.
syntax::cursor getCursor_eTerm(const eTerm* term);
syntax::cursor getCursor_eLocation(const eLocation* location);
// The cursor of the type's base information; predefined where it has none
// (meta-variables, built-in, box and type-library types). An object type
// has its scope's position.
syntax::cursor getCursor_eTypeExpression(const eTypeExpression* type);
syntax::cursor getCursor_eTypeVariable(const eTypeVariable* variable);
syntax::cursor getCursor_eMemberDeclaration(const eMemberDeclaration* member);
syntax::cursor getCursor_ePredicateResolution(const ePredicateResolution* resolution);
// An interface resolution: its interface's scope expression; the others:
// their predicate resolution.
syntax::cursor getCursor_eResolution(const eResolution* resolution);
// An interface delegation: its scope expression (not its own cursor
// field); a predicate delegation: its own cursor field.
syntax::cursor getCursor_eDelegation(const eDelegation* delegation);
// The first name's cursor; predefined for an empty path.
syntax::cursor getCursor_eNamespace(List<const eNamespaceName*> path);
syntax::cursor getCursor_eScopeExpr(const eScopeExpr* scope);
// The first clause's; predefined for an empty family.
syntax::cursor getCursor_eClauseFamily(List<const eClause*> family);
syntax::cursor getCursor_eFlowPattern(eTreeContext& ctx, const eFlowPattern* pattern);
// The span from the first flow's cursor to the last one's; an empty list
// raises "%s: Empty flow list".
syntax::cursor getCursor_eFlowList(eTreeContext& ctx, List<const eFlow*> flows);
syntax::cursor getCursor_eFlow(const eFlow* flow);

// The information object that stands for the type's position; null where
// there is none (meta-variables, built-in, box, type-library and object
// types, no type, a compound type without functors).
const eBaseInfo* tryGetBaseInfo_eTypeExpression(const eTypeExpression* type);

}  // namespace zrk::compiler::eTools

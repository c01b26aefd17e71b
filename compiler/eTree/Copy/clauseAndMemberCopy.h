// Copies of clauses, clause families and predicate declarations. A copied
// clause's information is one more clone of the input's clone root.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

const eClause* copyClause(eTreeContext& ctx, const eClause* clause);
List<const eClause*> copyClauseFamily(eTreeContext& ctx, List<const eClause*> clauses);
// A predicate's copy with a new information object and a copy of its type;
// any other member raises "Unexpected member: %s" (properties: see the
// folder's README).
const eMemberDeclaration* copyMember(eTreeContext& ctx, const eMemberDeclaration* member);
// The same, the copy placed at the cursor.
const eMemberDeclaration* copyMember_withCursor(eTreeContext& ctx, const eMemberDeclaration* member,
                                                const syntax::cursor& at);

}  // namespace zrk::compiler::eTools

// Conjunctions and disjunctions as the rewriting phases build them: the
// special terms noTerm, succeed and fail are folded on the spot, so bodies
// carry no empty conjuncts, no succeed goals without code and no code
// behind a failure that cannot matter. Code dropped because it cannot run
// is reported (c651) once per place; under full debug information a
// dropped binding of a user variable to a constant is kept as the
// variable's value for the debugger.
#pragma once

#include <optional>
#include <utility>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class variableInfo;
}

namespace zrk::compiler::eTools {

// noTerm and a succeed goal without code vanish; any other pair becomes a
// conjunction with a new formula information spanning both operands.
const eTerm* mk_andTerm(eTreeContext& ctx, const eTerm* first, const eTerm* second);
// The same with a copy of the information for a new node; besides, a fail
// first operand swallows the second, and a second operand fail after a
// first one without side effects gives that fail (keeping a dropped user
// binding for the debugger).
const eTerm* mk_andTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* first, const eTerm* second);
// noTerm for none; otherwise the two-operand conjunctions from the right.
const eTerm* mk_andTerm_list(eTreeContext& ctx, List<const eTerm*> terms);
// As the two-operand form, but a fail first operand gives itself, and the
// second operand is reported unreachable (once per fail goal).
const eTerm* mk_andTerm_wise(eTreeContext& ctx, const eClauseInfo& clause, const eTerm* first, const eTerm* second);
// A fail or noTerm operand vanishes (the fail stays when the other is
// noTerm); succeed is not folded.
const eTerm* mk_orTerm(eTreeContext& ctx, const eTerm* first, const eTerm* second);
const eTerm* mk_orTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* first, const eTerm* second);
// The folded result where a rule for special terms applies; null (fails)
// otherwise.
const eTerm* try_mk_andTerm_forSpecialTerms(const eTerm* first, const eTerm* second);
const eTerm* try_mk_orTerm_forSpecialTerms(const eTerm* first, const eTerm* second);

// Reports the term unreachable: a reference at its original cursor, a
// special goal once (its diagnostics are then disabled), any other term at
// its cursor.
void reportUnreachableOrExcessiveCode_eTerm(eTreeContext& ctx, const eTerm* term);
// c651 at the cursor unless it is the predefined cursor.
void reportUnreachableOrExcessiveCode_cursor(eTreeContext& ctx, const syntax::cursor& at);
// Reports the term unless the clause has clones or the term is an
// internal post-body term.
void reportUnreachableCode_IfNeed(eTreeContext& ctx, const eClauseInfo& clause, const eTerm* term);
// A binding of the anonymous location, or a conjunction of such bindings.
bool isInternalPostBodyTerm(const eTerm* term);
// The information of a fail, succeed or cut goal; null (fails) otherwise.
eBaseTermInfo* tryGet_eBaseTermInfo(const eTerm* term);

// Under full debug information, the constant a dropped binding gives a
// user variable becomes its value (when it has none yet).
void deb_maybeStoreUserVariableValueForReducedTerm(eTreeContext& ctx, const eTerm* term);
// bind(L, C), unify(L, C) or unify(C, L) of a user variable's binding
// occurrence L and a constant C: the variable and C.
std::optional<std::pair<variableInfo*, const eTerm*>> deb_tryGetUserVariableAndValue_eTerm(const eTerm* term);
// The variable of a named location that binds a user variable here.
variableInfo* deb_isUserVariableBinding(const eLocation* location);

}  // namespace zrk::compiler::eTools

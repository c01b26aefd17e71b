// Constructors of new tree items with the information objects they need,
// linked as the later phases expect: if-then-else and functor matches (both
// simplified where the answer is known), functors, constants, variables
// and their occurrence records, succeed and fail goals. Compiler-made
// variables are named "prefix#n" from the run's one counter, which starts
// again at 0 with every source file.
#pragma once

#include <string_view>
#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class variableInfo;
}

namespace zrk::compiler::eTools {

// A succeed condition gives the then-part, a fail condition the
// else-part (the same terms); otherwise a new if-then-else with a copy of
// the information.
const eTerm* mk_ifThenElseTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* condition, const eTerm* then,
                               const eTerm* else_);
// A functor of a domain with a single alternative cannot fail to match:
// succeed (no code) at the information's cursor. Otherwise a functor match
// with a copy of the information; a non-functor raises as mk_eFunctor.
const eTerm* mk_functorMatch(eTreeContext& ctx, const eUnifyTermInfo& info, const eLocation* location,
                             const eMemberDeclaration* declaration);
// The functor of the declaration at the information's cursor; its named
// information holds the declaration and its (normalized) type. A
// non-functor raises "Excepted functor, but arg is: %s".
const eFunctor* mk_eFunctor(eTreeContext& ctx, const eBaseInfo& info, const eMemberDeclaration* declaration);

const eTerm* mk_IntegralConstant(eTreeContext& ctx, const syntax::cursor& at, basicTypes::compileTimeInt_ex value);
const eTerm* mk_FloatConstant(eTreeContext& ctx, const syntax::cursor& at, double value);
const eTerm* mk_StringConstant(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view text);
// The link name as a string literal.
const eTerm* mk_LinkName(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view linkName);
const eTerm* mk_Constant(eTreeContext& ctx, eTermInfo* info, const eLiteral* literal);

// A variable used as a term: the name folded as its symbol, as given as
// its text; the occurrence has no variable record or states.
const eTerm* mk_variableLocationTerm(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view name);
// A new internal variable "_" of the clause, of the type, at its first
// occurrence.
const eLocation* mk_anonymousVariable(eTreeContext& ctx, const syntax::cursor& at, const eTypeExpression* type,
                                      eClauseInfo& clause);
// A generated name's occurrence without record or states.
const eLocation* mk_internalVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view prefix);

// A new variable of the clause with its first occurrence.
struct newVariable {
  variableInfo* record;
  const eLocation* location;
};
newVariable mk_unboundUserVariable(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                   std::u16string_view originalName, const eTypeExpression* type, eClauseInfo& clause);
// An internal variable with a generated name.
newVariable mk_unboundVariable(eTreeContext& ctx, const syntax::cursor& at, std::u16string_view prefix,
                               const eTypeExpression* type, eClauseInfo& clause);
// The first occurrence of the record, whose type becomes the type.
const eLocation* mk_unboundVariable2(eTreeContext& ctx, const syntax::cursor& at, Symbol name,
                                     std::u16string_view originalName, const eTypeExpression* type,
                                     variableInfo* record);
// A later occurrence; both name fields are the record's symbol.
const eLocation* mk_boundVariable(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record);
// A new internal variable's first and a later occurrence.
std::pair<const eLocation*, const eLocation*> mk_newVariablePair(eTreeContext& ctx, std::u16string_view prefix,
                                                                 const syntax::cursor& at,
                                                                 const eTypeExpression* type, eClauseInfo& clause);
// Occurrence records registered with the record: first (free, then bound,
// being bound) and later (bound, bound, bound to bound).
eVariableInfo* mk_eVariableInfo_unbound(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record);
eVariableInfo* mk_eVariableInfo_bound(eTreeContext& ctx, const syntax::cursor& at, variableInfo* record);
// "prefix#n" with the run's counter, which advances; raises the run time's
// integral overflow past 2147483647.
Symbol nextVarName(eTreeContext& ctx, std::u16string_view prefix);

// A succeed goal that needs no code and reports nothing.
const eTerm* mk_succeedTerm(eTreeContext& ctx, const eBaseInfo& info);
const eTerm* mk_failTerm(eTreeContext& ctx, const eBaseInfo& info);
const eTerm* mk_failTerm_cursor(eTreeContext& ctx, const syntax::cursor& at);

}  // namespace zrk::compiler::eTools

// What a phase reads behind a term or a location: the term information
// (formula, application, conversion and anonymous-predicate information seen
// as term information), the member a name denotes, the type and context
// type type analysis recorded, the variable record and binding states of an
// occurrence. Nothing here changes the tree, except resetContextType.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class variableInfo;
}

namespace zrk::compiler::eTools {

// The term information heading the term, seen through the formula
// information's type interface; a reference gives that of the term it
// holds (followed through references). Null (fails) for the alternatives
// without one: fail, succeed, cut, erroneous, type-expression terms,
// matches, cases, bindings, unifications, boundness tests and noTerm.
eFormulaInfo* tryGetTermInfo(const eTerm* term);
// As tryGetTermInfo; raises "%s: Cannot receive term info from term '%s'"
// where that fails.
eFormulaInfo* mustGetTermInfo(eTreeContext& ctx, const eTerm* term);

// The member the selector denotes: the declaration set in its
// information, else the only candidate; null (fails) with none or with two
// or more candidates.
const eMemberDeclaration* tryGetMemberFromSelector(const eSelector* selector);
// The member a named term or a member access denotes (tryGetMemberFromSelector),
// looked for through boxes and unboxes; null (fails) for any other term.
const eMemberDeclaration* tryGetMemberDeclaration_eTerm(const eTerm* term);

// typeExpressionTerm(_, T): typeLibType of T's effective type; a term with
// term information: the effective type of its type (made on demand);
// otherwise (formulas included) noTypeExpression. Never fails.
const eTypeExpression* getType(eTreeContext& ctx, const eTerm* term);
// typeExpressionTerm(_, T): typeLibType of T with synonyms unfolded; a term
// with term information: its context type (made on demand) with synonyms
// unfolded; otherwise noTypeExpression.
const eTypeExpression* getContextType(eTreeContext& ctx, const eTerm* term);
// As getContextType, but never makes a context type: null (fails) when
// the term has no term information or no context type yet.
const eTypeExpression* tryGetContextTypeIffExists(eTreeContext& ctx, const eTerm* term);
// Overwrites the context type in the term's information; nothing for a
// term without one (a formula ignores it).
void resetContextType(const eTerm* term, const eTypeExpression* type);

// The shared variable record of the occurrence; raises the run time's
// error of a single fact without value while it is not set.
variableInfo* getVariableInfo(const eLocation* location);
// The occurrence's binding states; internal errors "bindingStateBefore
// not set" / "bindingStateAfter not set" while unset.
const eBindingState* getBindingStateBefore(const eLocation* location);
const eBindingState* getBindingStateAfter(const eLocation* location);

}  // namespace zrk::compiler::eTools

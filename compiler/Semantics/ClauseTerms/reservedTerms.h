// The reserved terms written like calls (fact operations, control
// constructs, boundness tests, conversions, domain tests, to-term
// conversions, compile-time names, the unary minus on a literal) and the
// turning of terms that stand for types into type expressions. The
// rewriting keeps no state; it reports through the linker's messages.
#pragma once

#include <optional>
#include <string_view>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::reservedTermsRewriter {

using semantics::scopeLinker;

// The dedicated term of a reserved application; null (fails) when the
// application is not reserved here: not a plain name, not in the table for
// its arity and context, qualified by another scope than the global one,
// or hidden by a program's own declaration of the name.
const eTerm* _tryRewriteTermApplication(scopeLinker& linker, eApplicationInfo* info, const eTerm* functor,
                                        List<const eTerm*> arguments, bool isExpression, int32_t arity,
                                        eScopeSupport& scope);
// programPoint() as a fact variable's initial value becomes the program
// point naming the fact variable; any other value stays.
void maybeRewriteFactInitValue(eTreeContext& ctx, eFactInfo& fact);

// The name, arity and context are in the reserved-term table.
bool isReservedPredicate(Symbol key, int32_t arity, bool isExpression);
// The qualification the translation makes of the "::" prefix.
bool isGlobal_ScopeExprOpt(const eScopeExprOpt* qualifier);
// The scope's look-up finds a declaration of the name and arity that is
// not one of the built-in class's or a reserved-term declaration.
bool isLookUpSuccess(Symbol key, int32_t arity, eScope& scope);

// --- Terms that stand for types ----------------------------------------------

// A plain name becomes its type name (not looked up here), a type written
// as a term its type (with its generic parameters checked); anything else
// is c200 "Domain is expected" and noTypeExpression.
const eTypeExpression* _term2TypeExpression(scopeLinker& linker, const eTerm* term, eScopeSupport& scope);
const eTypeExpression* _selector2TypeName(eTreeContext& ctx, const eScopeExprOpt* qualifier,
                                          const eSelector* selector);
// Every generic class parameter of the type is one of the scope's (then
// marked used), else c353 once per variable occurrence.
void checkGenericTypeParameters(scopeLinker& linker, const eTypeExpression* type, eScopeSupport& scope);
// The operand of a type-expression operator as a type-expression term.
const eTerm* _term2typeExpressionTerm(scopeLinker& linker, const eTerm* term, eScopeSupport& scope);

}  // namespace zrk::compiler::reservedTermsRewriter

namespace zrk::compiler::semantics {

using reservedTermsRewriter::_tryRewriteTermApplication;

// The operator's name when the functor is a (maybe qualified) name of one
// of the type-expression operators lowerbound, upperbound, sizeofdomain,
// sizebitsof, digitsof, maxdigits.
std::optional<std::u16string_view> _isTEUnaryOperator(const eTerm* functor);
bool isTEUnaryOperatorName(Symbol name);

}  // namespace zrk::compiler::semantics

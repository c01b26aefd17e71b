// The scope linker's work on the names of clause terms: the look-up of a
// named term (where it is looked up, which declarations a qualified name
// drops), the visit that stores the declarations found in the name's
// information and rewrites bare calls, fact operations and property
// assignments, the visits of object selectors, type terms, conversions,
// domain tests, literals and anonymous predicates, the attribute kinds a
// clause's on-use checks skip, the linking of terms and type expressions
// for later phases, and the linking of attributes with the wrap presenters
// they ask for.
//
// Every operation takes the compilation's linker and reads its context
// (current scope, clause, arity, expression flag); reports go through the
// linker's messages and linking goes on. The visits themselves are the
// clause-term visitor's hooks, declared with it.
#pragma once

#include <optional>
#include <utility>

#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/Linker/scopeLinker.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"

namespace zrk::compiler {
class Compilation;
class ePropertyInfo;
}  // namespace zrk::compiler

namespace zrk::compiler::semantics {

// --- Look-up ------------------------------------------------------------------

// A registered fact name: a fact (or, left of :=, only a fact variable);
// otherwise an ordinary name as the context uses it (value or call, with
// or without an argument list, class members only inside a class
// member's clause).
lookUpKind _getLookUpKind(scopeLinker& linker, const eNamedTermInfo& name);
// Read in an expression, written or called in a formula.
propertyFilterKind _getPropertyFilterKind_forNamedTerm(scopeLinker& linker);
// The look-up of a name of a clause term: unqualified through the current
// scope (which reports a failure itself), qualified through the
// qualifier's scope with the class-context filter; c283 or the scope's
// qualified report when the filter leaves nothing of what was found.
declSubstList _getDeclList_forNamedTerm(scopeLinker& linker, const eScopeExprOpt* qualifier,
                                        const lookUpIdent& request, propertyFilterKind filter);
// The same without filters and without the report of an emptied list.
declSubstList _getDeclList_ByIdent(scopeLinker& linker, const eScopeExprOpt* qualifier, const lookUpIdent& request);
// The qualified look-up; empty, unreported, without a usable scope.
declSubstList _visit_namedTerm_lookUpInScope(scopeLinker& linker, const lookUpIdent& request,
                                             const eScopeExpr* qualifier);
// The current scope when the qualifier names it, else the scope linked to
// the qualifier unless erroneous; null (fails) otherwise.
eScopeSupport* _tryGetLookupScope(scopeLinker& linker, const eScopeExpr* qualifier);
bool isLookupStartingFromCurrentScope(scopeLinker& linker, const eScopeExpr* qualifier);
// A base class's constructor called as s::new(...) without type arguments
// from an implementation inheriting the generic s gets the arguments of
// the inherits section.
declSubstList _adjustBaseScope_list(scopeLinker& linker, const declSubstList& found, eScopeSupport& scope,
                                    List<const eTypeExpression*> arguments, const lookUpIdent& request);
const declSubst* _adjustBaseScope(scopeLinker& linker, const declSubst* found, eClassImplementation& implementation,
                                  eScopeSupport& scope);
// Object members are kept only when the qualifier is the implementation's
// own class or a class it inherits; properties of the wrong flow never.
declSubstList _filterOffObjectNotInheritedPredicatesAndProperies(scopeLinker& linker, const declSubstList& found,
                                                                 const eScopeExpr* qualifier,
                                                                 propertyFilterKind filter);
declSubstList _filterOffObjectPredicatesAndProperties(scopeLinker& linker, const declSubstList& found,
                                                      propertyFilterKind filter);
declSubstList _filterOffExtraProperties(scopeLinker& linker, const declSubstList& found, propertyFilterKind filter);
bool isPropertyForFilter(scopeLinker& linker, const ePropertyInfo& property, propertyFilterKind filter);
// A readable property holding a predicate value, called.
bool propertyUsedAsCall(scopeLinker& linker, const ePropertyInfo& property);
void reportUndeclaredIdentifier_IfListBecomeEmpty(scopeLinker& linker, const declSubstList& before,
                                                  const declSubstList& after, const eScopeExpr* qualifier,
                                                  const lookUpIdent& request, propertyFilterKind filter);

// --- The named-term visit -------------------------------------------------------
// The visits themselves are the visitor's hooks (ClauseTerms/
// clauseTermVisitor.h): the named term, the fact operation, the object
// selector, the type term, the typeLib term, the conversion, the domain
// test, the literal, the anonymous predicate; the compile-time names too.

// c289 for finalize applied to an empty argument list.
void checkForbiddenCall(scopeLinker& linker, const eSelector* selector);
// A name standing as a value loses the built-in predicates and reserved
// terms that are no values; c229 when nothing is left.
declSubstList _filterOffBuiltInPredicatesDisabledAsPointers_withErrorIfListBecomeEmpty(scopeLinker& linker,
                                                                                       eTermInfo* info,
                                                                                       std::u16string_view text,
                                                                                       const declSubstList& found);
bool isBuiltInPredicateDisabledAsPointer(const declSubst* found);
bool isSpeciallyHandledPredicateCanBeUsedAsPointer(basicTypes::specialPredicates special);
// c283 when the property filter emptied the list: the property's flow, or
// an undeclared fact variable.
void errorOnPropertyAssignment_IfListBecomeEmpty(scopeLinker& linker, const eNamedTermInfo& name,
                                                 const declSubstList& before, const declSubstList& after,
                                                 const eScopeExprOpt* qualifier, std::u16string_view text);
// A bare functor or a bare call of an argumentless predicate becomes an
// application to no arguments (fail and succeed their own terms).
const eTerm* _mk_namedTermOrApply(scopeLinker& linker, eTermInfo* info, const eScopeExprOpt* qualifier,
                                  const eSelector* selector);

// --- Fact operations and property assignments ---------------------------------

// The fact name of a fact term is looked up as a fact.
void registerFactNamedTerm(scopeLinker& linker, const eTerm* fact);
// Fails (none) unless the operation assigns a property without an object.
// The assignment with its value visited; null (fails) unless the
// operation assigns a property without an object.
const eTerm* _tryHandleNotObjectQualifiedPropertyAssignment_IfAny(clauseTermVisitor& visitor, eTermInfo* info,
                                                                  const eTerm* fact, const eFactLocation* location,
                                                                  const eTerm* continuation, eFactOperationKind kind,
                                                                  state& st);
std::optional<declSubstList> _tryGetDeclarationList_NotObjectQualifiedPropertyAssignment(
    scopeLinker& linker, const eScopeExprOpt* qualifier, const eSelector* selector,
    eClassImplementation& implementation);

// --- On-use checks --------------------------------------------------------------

// The kinds the on-use checks skip here: the clause member's, then the
// current scope's (either may be missing).
ignoredAttributes _mk_ignoredAttributesForOnUseCheck(scopeLinker& linker);
ignoredAttributes _mk_ignoredAttributesForOnUseCheck_currentScope(scopeLinker& linker);

// --- Compile-time names ------------------------------------------------------------
// (the values are the visitor's hooks; see ClauseTerms/clauseTermVisitor.h)

// The name a program point names here: the clause's predicate as written,
// else the constant being linked as declared; none (fails) elsewhere.
std::optional<std::u16string> _isLegal_programPointPredicate(scopeLinker& linker);

// --- Linking outside the phase -----------------------------------------------------

// For a later phase (or the linker's own generated terms): the term linked
// in the scope, as a self-contained expression or as a formula; the scope
// stays the current scope. A linker not initiated is initiated for the
// semantic tree (an internal error when there is none) and cleared again,
// also on an exception.
const eTerm* _link_Term_outside(scopeLinker& linker, eCompilationUnit* semanticTree, const eTerm* term,
                                eScopeSupport& scope, bool asExpression);
// The same with the compilation's linker and its current semantic tree.
const eTerm* _link_Term_outside(Compilation& c, const eTerm* term, eScopeSupport& scope, bool asExpression);
void link_TypeExpression_outside(scopeLinker& linker, eCompilationUnit* semanticTree, const eTypeExpression* type,
                                 eScopeSupport& scope);
void link_TypeExpression_outside(Compilation& c, const eTypeExpression* type, eScopeSupport& scope);
// The expression with the formulas taken out of it conjoined around it.
const eTerm* _visitMaybeComplexExpression(scopeLinker& linker, const eTerm* term, bool disabled);

// --- Attributes and wrap presenters ----------------------------------------------

// The phase step: the attributes of every scope of the pass and of their
// members; the current scope is unassigned afterwards.
void link_scopeAndMemberAttributes(scopeLinker& linker, bool implementationsStep);
void link_scopeAndMemberAttributes_eScope(scopeLinker& linker, eScopeSupport& scope);
void maybeAddWrapPresenters_iffClassImplementation(scopeLinker& linker, eScopeSupport& scope);
void addWrapPresenters_eScope(scopeLinker& linker, eScopeSupport& scope, eClassImplementation& implementation);

}  // namespace zrk::compiler::semantics

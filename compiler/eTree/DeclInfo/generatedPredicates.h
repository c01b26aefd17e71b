// Predicates the compiler makes from a declared predicate: the support
// predicates of the operator in (a membership test "in_test$" and an
// iteration "in_iterate$", made once per collection predicate and copied
// for each scope that uses them), the wrap presenter through which the
// debugger calls a domain's class presenter in a fixed form, and the
// facts initializers of an implementation.
#pragma once

#include <functional>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"

namespace zrk::compiler {
class eClassImplementation;
class eDomainInfo;
}  // namespace zrk::compiler

namespace zrk::compiler::generatedPredicates {

// The information of the support predicate of the form, from the
// collection predicate's type: a class collection keeps its type and
// arity; an object collection becomes a class predicate that also takes
// the object (the test: (element, object); the iteration: (object) and the
// element as result), its type variables made local. The internal error
// "Arrow type is expected: '%s'" when the collection's type is none.
ePredicateInfo* _mk_operatorInSupportPredicateInfo(eTreeContext& ctx, const ePredicateInfo& collection,
                                                   basicTypes::specialPredicates kind, Symbol name,
                                                   eMemberKind memberKind);
// The support predicate of the form for the implementing predicate, made
// on the first request and kept by the collection predicate.
const eMemberDeclaration* _getOperatorInSupportPredicateTemplate(eTreeContext& ctx, ePredicateInfo& collection,
                                                                  basicTypes::specialPredicates kind,
                                                                  const eMemberDeclaration* implementing);
// A copy of the template owned by the scope, at its cursor, with the empty
// substitution.
const declSubst* _getScopeInstanceOfOperatorInSupportPredicateDS(eTreeContext& ctx, ePredicateInfo& collection,
                                                                 basicTypes::specialPredicates kind,
                                                                 const eMemberDeclaration* implementing,
                                                                 eScope& scope);
// The built-in iteration over a list.
bool isOperatorInSupportPredicate_listIterate(const ePredicateInfo& predicate);

// Links the names of a generated clause body.
using linkingCallback = std::function<const eTerm*(const eTerm*)>;
// The presenter's wrap presenter, declared in the implementation with its
// one clause. The internal error "Unexpected type '%s' for presenter
// '%s'" when the presenter does not take exactly two arguments.
void createWrapPresenter(eTreeContext& ctx, ePredicateInfo& presenter, eDomainInfo& domain,
                         eClassImplementation& implementation, const linkingCallback& link);
// "wrap$" and the presenter's name: a used class procedure (stdcall) of
// (the stream type, A) for a domain without type parameters, of the
// presenter's own argument types otherwise; the domain's presenter.
const eMemberDeclaration* _mk_wrapPresenterDeclaration(eTreeContext& ctx, ePredicateInfo& presenter,
                                                       eDomainInfo& domain, eClassImplementation& implementation);
// wrap$p(Stream, Term) :- p(Stream, Term) for a generic domain; for any
// other, DomainTerm = uncheckedConvert(D, Term), p(Stream, DomainTerm).
const eClause* _mk_wrapPresenterClause(eTreeContext& ctx, ePredicateInfo& presenter,
                                       const eMemberDeclaration* wrap, eDomainInfo& domain,
                                       eClassImplementation& implementation, const linkingCallback& link);
// A copy of the presenter's second argument type.
const eTypeExpression* _mk_domainType(eTreeContext& ctx, const ePredicateInfo& presenter);

}  // namespace zrk::compiler::generatedPredicates

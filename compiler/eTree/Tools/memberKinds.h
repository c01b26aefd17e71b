// Questions about members: class or object member, constructors and wrap
// constructors, the functor a name or an application denotes, the pairs of
// a member list, and whether two predicates are copies of one declaration
// that an interface took from another (the chain of predicates-from
// originals; its end is the declaration the copies come from).
#pragma once

#include <compare>
#include <utility>
#include <vector>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

eMemberKind getMemberKind(const eMemberDeclaration* member);
bool is_ObjectMember(const eMemberDeclaration* member);
bool is_ClassMember(const eMemberDeclaration* member);
bool is_Constructor(const eMemberDeclaration* member);
bool is_PredicateOrConstructor(const eMemberDeclaration* member);
// A class predicate (not a constructor alternative) standing for a native
// constructor: that constructor; null (fails) otherwise.
const eMemberDeclaration* is_WrapConstructor(const eMemberDeclaration* member);
// Every pair (A, B) with A before B in the list, A in list order and for
// each A the Bs after it in order; none for lists shorter than two.
std::vector<std::pair<const eMemberDeclaration*, const eMemberDeclaration*>> pair_nd(
    List<const eMemberDeclaration*> members);

// The functor a name denotes: its resolved declaration when that is a
// functor, else the first candidate when that is one; null (fails)
// otherwise and for terms that are no names. A name without declaration
// and without candidates raises "Unexpected empty declaration list".
eFunctorInfo* isFunctorName(eTreeContext& ctx, const eTerm* term);
// An application (with no arguments) of a functor name.
eFunctorInfo* isFunctorApplication(eTreeContext& ctx, const eTerm* term);
eFunctorInfo* isNullaryFunctorApplication(eTreeContext& ctx, const eTerm* term);

// The same original predicate information.
bool is_SamePredicateByInfo(const ePredicateInfo& a, const ePredicateInfo& b);
// The end of the predicates-from chain (the information itself when it was
// not copied).
ePredicateInfo* getOriginalPredicateFrom(ePredicateInfo& info);
ePredicateInfo* getPredicatesFromOriginalInfo(ePredicateInfo& info);
// One of the two is a copy and both chains end in the same declaration.
bool arePredicatesFromClones_PredInfo(ePredicateInfo& a, ePredicateInfo& b);
// One of the two is a copy and the chain ends belong to the same scope.
bool isSamePredicatesFromOriginalScope_PredInfo(ePredicateInfo& a, ePredicateInfo& b);
// The same on members: predicates, constructors and properties; fails
// when either has no predicate information.
bool arePredicatesFromClones(const eMemberDeclaration* a, const eMemberDeclaration* b);
// Predicates and constructors only.
bool isSamePredicatesFromOriginalScope(const eMemberDeclaration* a, const eMemberDeclaration* b);
// The chain end of a predicate or property; any other member's own
// information (a constructor's too).
eMemberInfo* getPFOriginalInfo(const eMemberDeclaration* member);
// Equal declarations, or copies of one declaration.
bool isEqOrPredFrom(const eMemberDeclaration* a, const eMemberDeclaration* b);
// equal for copies of one declaration, less otherwise.
std::strong_ordering compareFrom_info(ePredicateInfo& a, ePredicateInfo& b);
std::strong_ordering compareFrom_member(const eMemberDeclaration* a, const eMemberDeclaration* b);
std::strong_ordering compareFrom_declSubst(const declSubst* a, const declSubst* b);
// The list without the later copies of a declaration already kept; the
// kept elements in their order.
List<const declSubst*> cutOffPredicatesFrom(eTreeContext& ctx, List<const declSubst*> candidates);

}  // namespace zrk::compiler::eTools

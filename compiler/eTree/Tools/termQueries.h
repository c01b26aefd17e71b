// Small queries many phases share: the built-in operation a call stands
// for, list cells, conjunction splitting and reference following, member
// and mode tests, the base of a chain of component locations, and the
// domain of a term or member.
#pragma once

#include <utility>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eClassImplementation;
}

namespace zrk::compiler::eTools {

// The built-in operation of the predicate the term names, through
// applications and references; empty (fails) otherwise.
std::optional<basicTypes::specialPredicates> tryGetSpeciallyHandledPredicates_eTerm(const eTerm* term);
// multi and nondeterm.
bool modeWithManySolutions(predicateMode mode);
// "|" applied to a head and a tail: the two; fails otherwise.
std::optional<std::pair<const eTerm*, const eTerm*>> isConsCell(const eTerm* term);
// "[]" applied to no argument.
bool isNilCell(const eTerm* term);
// The term a reference holds, followed through references; any other term
// itself.
const eTerm* getDereferencedTerm(const eTerm* term);
// The conjuncts of the term left to right (through references), followed
// by the tail. Runs in a loop: a conjunction nested to any depth on either
// side takes constant stack.
List<const eTerm*> splitAndTerm(eTreeContext& ctx, const eTerm* term, List<const eTerm*> tail = {});
// A predicate that implements a property.
bool isInternalPropertyPredicate(const eMemberDeclaration* member);
// A predicate named "_class_facts_initializer" or "_object_facts_initializer".
bool isInternalFactsInitializer(const eMemberDeclaration* member);
// assertionA and assertionZ.
bool isAssertionFactOperation(eFactOperationKind kind);
// Every term is an anonymous variable (an empty list holds).
bool isAllAnonymousArguments(List<const eTerm*> terms);
// noTerm, and a succeed goal that needs no code.
bool noCodesForTerm(const eTerm* term);
const eScopeExpr* getScopeExpr_ePredicatesOrPropertiesFrom(const ePredicatesOrPropertiesFrom* from);
// A constructor alternative whose information is a default constructor.
bool isDefaultConstructor(const eMemberDeclaration* member);

// Variables and arguments are their own base; a component the base of its
// inner location; any other location raises "Match failed: %" with the
// expected pattern.
const eLocation* getBaseLocation_functorComponent(eTreeContext& ctx, const eLocation* location);
// The first location under a component that is no component; null (fails)
// for any other location.
const eLocation* tryGetFunctorComponentBaseLocation(const eLocation* location);
// The first location, from the given one, that is no component.
const eLocation* getBaseLocationFromFunctorComponent(const eLocation* location);

// The domain of a member: a domain's own, a functor's, a fact's database,
// else the domain its declared type names; null (fails) otherwise.
eDomainInfo* tryGetDomainInfo_eMemberDeclaration(const eMemberDeclaration* member);
// The domain the term's type names; a term without type: the domain of
// the member it (or its applied function) names.
eDomainInfo* tryGetDomainInfo_eTerm(eTreeContext& ctx, const eTerm* term);
// The term's domain is an object fact database.
bool isObjectFact_eTerm(eTreeContext& ctx, const eTerm* term);
// Fails exactly for an object fact or fact variable.
bool isNotObjectFact(const eMemberDeclaration* member);

// A variable occurrence, free before it, whose context type is an inlined
// pointer type: its term information and location; nulls (fails)
// otherwise.
std::pair<eTermInfo*, const eLocation*> isFreeInlinedPointerNotAnonymousVariable(eTreeContext& ctx,
                                                                                 const eTerm* term);
// The functor of an anonymous predicate's closure record: the structure
// functor of the base domain of its declaration's first argument type. No
// argument raises "Match failed: [ClosureType|_]"; a domain without a
// structure functor "Illegal not-functorless type '%s' for domain '%s'".
eFunctorInfo& getClosureFunctor(eTreeContext& ctx, const eAnonymousPredicateTermInfo& info);

// The offset of argument n (from 1) in the run-time term: the actual
// offset, or for an access to a fact's sub-term without its functor the
// argument's offset less the target's functor size (integral overflow
// raised below the 32-bit range).
int32_t getFunctorArgumentActualOffset(eTreeContext& ctx, const eFunctor* functor, uint32_t n);
// The information of the first clause of the implementation's clause
// family of the predicate (not function) of this name, arity and
// ellipsis; null (fails) when there is no such family.
eClauseInfo* tryLookupPredicateFirstClauseInfo(Symbol name, int32_t arity, eEllipsis ellipsis,
                                               const eClassImplementation& implementation);

}  // namespace zrk::compiler::eTools

// Look-up of callable members by criteria: which members a predicate
// resolution of a resolve, delegate, predicates-from or properties-from
// section denotes, which declarations a clause family can implement, and
// which interfaces a scope supports directly or through other interfaces.
//
// Every operation is a pure query over the scopes' name tables, supports
// lists and information objects as they are at the call: nothing is
// reported, changed or kept between calls. A question without an answer
// gives an empty list; a test that does not hold returns false. The
// enumerations (`_nd`) return their answers in the order they would be
// yielded.
#pragma once

#include <cstdint>
#include <vector>

#include "compiler/api/basicTypes.h"
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Scope/Interface/eInterfaceDefinition.h"

namespace zrk::compiler::predicateLookUp {

// The kind of section a resolution stands in; it decides only whether
// properties may match.
enum class predicatesResolutionContext : uint8_t {
  prc_Delegation = 1,
  prc_PredicatesFrom,
  prc_PropertiesFrom,
  prc_PredicateResolve,
  prc_Others
};
// Whether arity, ellipsis and kind are compared at all.
enum class ifCareOfTypeExpr : uint8_t { careOfTypeExpr = 1, notCareOfTypeExpr };
enum class ifTryFacts : uint8_t { tryFacts = 1, notTryFacts };
enum class ifTryProperties : uint8_t { tryProperties = 1, notTryProperties };

// What a member must be to match: its name (symbol identity); when
// careOfTypeExpr, the arity of its look-up type (-1: any), whether that
// ends in an ellipsis and whether it returns a value; whether facts and
// properties may match at all.
struct predicateLookUpCriteria {
  Symbol name;
  int32_t arity;
  eEllipsis ellipsis;
  basicTypes::predicateOrFunction kind;
  ifCareOfTypeExpr careOfTypeExpr;
  ifTryFacts tryFacts;
  ifTryProperties tryProperties;
};

// --- Criteria and the member test (criteriaMatching.cpp) -------------------

// A resolution with properties compares them; one without matches every
// arity, ellipsis and kind. Facts never match a resolution.
predicateLookUpCriteria _getPredicateResolutionLookUpCriteria(const ePredicateResolution* resolution,
                                                              predicatesResolutionContext context);
ifTryProperties _predicatesResolutionContext_t_2_ifTryProperties(predicatesResolutionContext context);
// predicateKind for noTerm, functionKind for any other return term.
basicTypes::predicateOrFunction _returnValue2PredicateKind(const eTerm* returnValue);
// Name, member kind (predicates and constructors always, facts and
// properties when allowed) and the look-up type (a property's predicate
// arrow type, the declared type otherwise) against the criteria.
bool isPredicateOrFactOrPropertyForCriteria(const eMemberDeclaration* member, const predicateLookUpCriteria& criteria);
bool isPredicateOrFactOrPropertyForCriteriaDS(const declSubst* found, const predicateLookUpCriteria& criteria);
// The members of the scope's own name tables that can be called, can have
// clauses and pass the member test; a predicate of one argument with
// properties allowed also finds the writable property of the name (which
// the tables hold under arity 0).
std::vector<const eMemberDeclaration*> _findPredicateOrFactOrPropertyForCriteria(eScopeSupport& scope,
                                                                                 const predicateLookUpCriteria& criteria);
// Constructors, facts, properties, and predicates whose type can have
// clauses.
bool memberCanHaveClauses(const eMemberDeclaration* member);
// False only for a known inline calling convention.
bool predicateTypeCanHaveClauses(const eTypeExpression* type);

// --- Resolution and clause look-ups (predicateLookUp.cpp) -------------------

// The declarations of the name visible in the implementation and the scopes
// it supports that pass the member test, each declaration once (the first
// substitution kept).
declSubstList _getPredicatesAndFactsAndPropertiesForCriteria_impl(const predicateLookUpCriteria& criteria,
                                                                  eClassImplementation& implementation);
// The scope search of the interface and of every interface it supports,
// in that order, without removal of duplicates.
std::vector<const eMemberDeclaration*> _getPredicatesAndFactsForCriteria_interf(const predicateLookUpCriteria& criteria,
                                                                                eInterfaceDefinition& interface);
declSubstList _getPredicatesOrPropertiesForPredicateResolution_Implementation(eClassImplementation& implementation,
                                                                              const ePredicateResolution* resolution,
                                                                              predicatesResolutionContext context);
std::vector<const eMemberDeclaration*> _getPredicatesOrPropertiesForPredicateResolution_Interface(
    eInterfaceDefinition& interface, const ePredicateResolution* resolution, predicatesResolutionContext context);
// What a clause family whose first clause this is can implement: the
// name, the head's arity and ellipsis and the return value's kind, facts
// and properties allowed.
declSubstList _getPredicatesAndFactsAndPropertiesForClause(const eClause* clause, eClassImplementation& implementation);

// --- Supported scopes (supportedScopes.cpp) ---------------------------------

// The interfaces the scope's own supports list names, then breadth first
// what they support; each scope once, so cyclic supports end. The scope
// itself only when a cycle leads back to it.
std::vector<eScopeSupport*> _getSupportedScopeAll_nd(eScopeSupport& scope);
// The interface of the class's formal construction type; null (fails)
// when the class constructs no objects of an interface.
eInterfaceDefinition* _tryGetFormalConstructionInterface(eClassDeclaration& classDeclaration);
// The construction interface and everything it supports; nothing for a
// class without an interface construction type.
std::vector<eScopeSupport*> _getSupportedScopeAll_Class_nd(eClassDeclaration& classDeclaration);
// From the construction interface and the implementation's own supports
// when the class declaration constructs objects of an interface, else
// from the implementation's own supports.
std::vector<eScopeSupport*> _getSupportedScopeAll_Impl_nd(eClassImplementation& implementation);
// first, then the scopes the scope's own supports list names, except first.
std::vector<eScopeSupport*> _getSupportedInterfaceScope_nd(eScopeSupport& scope, eScopeSupport& first);

}  // namespace zrk::compiler::predicateLookUp

// The information object behind each kind of member declaration, the
// member's names and types, and the small member, resolution and clause
// look-ups every phase shares. The get forms raise an internal error naming
// the member where the try forms fail.
#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// functor: its information; any other raises "Functor expected. Arg: %".
eFunctorInfo* getFunctorInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// fact and factVariable: their information; null (fails) otherwise.
eFactInfo* tryGetFactInfo(const eMemberDeclaration* member);
// As tryGetFactInfo; raises "%s: Fact expected. Arg: %" otherwise.
eFactInfo* getFactInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// A functor: the fact it is the functor of (fails for a functor of a
// compound domain); a fact or fact variable: its information.
eFactInfo* tryGetFactInfoFromFactOrFunctor(const eMemberDeclaration* member);
// A functor: its information; a fact or fact variable: its functor.
eFunctorInfo* tryGetFunctorInfoFromFactOrFunctor(const eMemberDeclaration* member);
// predicate and constructor; null (fails) otherwise (properties too).
ePredicateInfo* tryGetPredicateInfo(const eMemberDeclaration* member);
// As tryGetPredicateInfo; raises "Predicate expected: %s" otherwise.
ePredicateInfo* getPredicateInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// predicate, constructor, and a property seen as a predicate.
ePredicateInfo* tryGetPredicateOrPropertyPredicateInfo(const eMemberDeclaration* member);
// As the try form; raises "%s: Predicate or property expected: %s".
ePredicateInfo* getPredicateOrPropertyPredicateInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// domain: its information; raises "Domain expected: %s" otherwise.
eDomainInfo* getDomainInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// The information of the domain's base domain (a domain that names no
// other: itself); raises as getDomainInfo for a non-domain.
eDomainInfo* getBaseDomainInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// reservedTerm: raises "Reserved term expected: '%s'" otherwise.
eReservedTermInfo* getReservedTermInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// property: raises "Property declaration expected: '%s'" otherwise.
ePropertyInfo* getPropertyInfo(eTreeContext& ctx, const eMemberDeclaration* member);
// constant: raises "Constant declaration expected: '%s'" otherwise.
eConstantInfo* getConstantInfo(eTreeContext& ctx, const eMemberDeclaration* member);

// The member's look-up name, arity and declared type.
Symbol getMemberNameName(const eMemberDeclaration* member);
int32_t getArity(const eMemberDeclaration* member);
const eTypeExpression* getMemberType(const eMemberDeclaration* member);
// A property: its predicate arrow type; any other member: its type.
const eTypeExpression* getActualMemberType(const eMemberDeclaration* member);
// The type of the member at one use: a writable property read (not
// assigned) through a native arrow type has that type, any other use of a
// writable property its predicate arrow type; every other member (and a
// read-only property) its declared type.
const eTypeExpression* getMemberType_forInstance(const eNamedTermInfo* use, const eMemberDeclaration* member);
// Predicates, constructors, facts and properties can be called.
bool memberCanBeCalled(const eMemberDeclaration* member);

// The functor or fact-functor the functor's information is set to; raises
// "Declaration is not set for functor '%'" otherwise.
eFunctorInfo* getFunctorInfo_eFunctor(eTreeContext& ctx, const eFunctor* functor);
// The declared domain of the name (raises while undeclared).
eDomainInfo* getDomainInfo_eTypeName(const eTypeName* name);

// resolve p externally (from a library).
bool isExternalPredicateResolution(const eResolution* resolution);
// The predicate of the four predicate resolutions; null (fails) for an
// interface resolution.
const ePredicateResolution* tryGetPredicateResolution(const eResolution* resolution);
// The first clause of a family; null (fails) for an empty one.
const eClause* tryGetFirstClauseFromFamily(List<const eClause*> clauses);

}  // namespace zrk::compiler::eTools

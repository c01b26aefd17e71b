// The linking of clause families to the declarations they implement: for
// every clause family of every class implementation of the unit that has a
// class declaration, the declarations that a clause of its name, arity,
// ellipsis and kind can implement; the family is linked to the first of
// them and a copy of it to each further one. Clauses that nothing declares,
// clauses of members that cannot have clauses and clauses of externally
// resolved members are reported; the analysis goes on after each report.
#pragma once

#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"

namespace zrk::compiler::clausesSemantics {

using clauseFamily = eClassImplementation::clauseFamily;

// The entry: every class implementation of the unit, in the unit's order;
// one without class declaration is passed over.
void link_Clauses(eTreeContext& ctx, unit::eCompilationUnit& unit);
// Every family not linked yet (empty ones and families linked before, the
// copies made here among them, are passed over), then the monitor guards.
void link_Clauses_eClassImplementation(eTreeContext& ctx, eClassImplementation& implementation);
// No declaration: the clause's report; else the checks of the first
// declaration, the link to it and the copies for the rest.
void link_ClauseFamilyToDeclarationsWithPossibleCloning(eTreeContext& ctx, const clauseFamily& family,
                                                        const List<const declSubst*>& declarations,
                                                        eClassImplementation& implementation);
// One copy per declaration, each made from the previous one (so the clone
// family numbers count up), linked and appended to the implementation.
void mayBeCloneAndLinkClausesForMemberDeclarations(eTreeContext& ctx, const clauseFamily& source,
                                                   const List<const declSubst*>& declarations,
                                                   eClassImplementation& implementation);
// The member's first clause recorded; every clause given the member and
// the substitution.
void link_ClauseFamilyToDeclaration(const clauseFamily& family, const declSubst* declaration,
                                    eClassImplementation& implementation);

// --- Reports (clauseReports.cpp) ---------------------------------------------

// c269 for a fact variable's name, else c283 in the form the clause's kind
// and arity give; at the clause's name, through its information.
void error_NoDeclarationForClause(eTreeContext& ctx, const eClause* clause, eClassImplementation& implementation);
// c265 at the declaration of an apicall predicate, of a variadic predicate
// whose convention is not zarnik, or of a predicate with a program-point
// support predicate; see-also at the family.
void check_IfPredicateCannotHaveClause(eTreeContext& ctx, const eMemberDeclaration* member,
                                       const clauseFamily& family);
// c292 for a predicate resolution of the default constructor; c266 (or,
// for an apicall predicate, c292 on a plain external resolution) when an
// external resolution applies to the member.
void checkForPredicateResolvedExternally(eTreeContext& ctx, const clauseFamily& family,
                                         const eMemberDeclaration* member, eClassImplementation& implementation);
// A see-also at the family's first clause.
void clauseFamilySeeAlso(eTreeContext& ctx, const clauseFamily& family);

}  // namespace zrk::compiler::clausesSemantics

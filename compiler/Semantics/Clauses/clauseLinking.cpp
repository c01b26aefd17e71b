// The walk over the clause families and the links: each family not linked
// yet is linked to the first declaration its clauses can implement, and a
// copy of it to each further declaration.
#include "compiler/Semantics/Clauses/clausesSemantics.h"
#include "compiler/Semantics/Clauses/pendingMonitorGuards.h"
#include "compiler/Semantics/Lookup/predicateLookUp.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/Copy/clauseAndMemberCopy.h"
#include "compiler/eTree/Tools/memberKinds.h"

namespace zrk::compiler::clausesSemantics {

namespace {

// What the family whose first clause this is can implement, each
// declaration once: of several copies of one declaration (an interface
// predicate reached along two paths) the first is kept.
List<const declSubst*> declarationsForClause(eTreeContext& ctx, const eClause* first,
                                             eClassImplementation& implementation) {
  ListBuilder found(ctx.arena());
  for (const declSubst* declaration : predicateLookUp::_getPredicatesAndFactsAndPropertiesForClause(first, implementation))
    found.append(declaration);
  return eTools::cutOffPredicatesFrom(ctx, found.list<const declSubst*>());
}

clauseFamily copyFamily(eTreeContext& ctx, const clauseFamily& source) {
  ListBuilder clauses(ctx.arena());
  for (const eClause* clause : source) clauses.append(clause);
  List<const eClause*> copy = eTools::copyClauseFamily(ctx, clauses.list<const eClause*>());
  return clauseFamily(copy.begin(), copy.end());
}

}  // namespace

void link_Clauses(eTreeContext& ctx, unit::eCompilationUnit& unit) {
  for (eClassImplementation* implementation : unit._getClassImplementation_nd())
    if (implementation->tryGetClassDeclaration()) link_Clauses_eClassImplementation(ctx, *implementation);
}

void link_Clauses_eClassImplementation(eTreeContext& ctx, eClassImplementation& implementation) {
  // Copies are appended while the walk goes on (they are linked already
  // and passed over), so the families are counted anew each time and the
  // one at hand is held by value.
  for (size_t i = 0; i < implementation.getClauseFamily_nd().size(); ++i) {
    const clauseFamily family = implementation.getClauseFamily_nd()[i];
    if (family.empty() || family.front()->info->_tryGetMemberDeclaration()) continue;
    link_ClauseFamilyToDeclarationsWithPossibleCloning(
        ctx, family, declarationsForClause(ctx, family.front(), implementation), implementation);
  }
  monitorSemantics::validateGuardsForClauses(ctx, implementation);
}

void link_ClauseFamilyToDeclarationsWithPossibleCloning(eTreeContext& ctx, const clauseFamily& family,
                                                        const List<const declSubst*>& declarations,
                                                        eClassImplementation& implementation) {
  if (family.empty()) return;
  if (declarations.empty()) {
    error_NoDeclarationForClause(ctx, family.front(), implementation);
    return;
  }
  const declSubst* first = declarations.front();
  checkForPredicateResolvedExternally(ctx, family, first->member, implementation);
  check_IfPredicateCannotHaveClause(ctx, first->member, family);
  link_ClauseFamilyToDeclaration(family, first, implementation);
  mayBeCloneAndLinkClausesForMemberDeclarations(ctx, family, declarations.tail(), implementation);
}

void mayBeCloneAndLinkClausesForMemberDeclarations(eTreeContext& ctx, const clauseFamily& source,
                                                   const List<const declSubst*>& declarations,
                                                   eClassImplementation& implementation) {
  clauseFamily previous = source;
  for (const declSubst* declaration : declarations) {
    checkForPredicateResolvedExternally(ctx, previous, declaration->member, implementation);
    clauseFamily copy = copyFamily(ctx, previous);
    link_ClauseFamilyToDeclaration(copy, declaration, implementation);
    implementation.addClauseFamily(copy);
    previous = std::move(copy);
  }
}

void link_ClauseFamilyToDeclaration(const clauseFamily& family, const declSubst* declaration,
                                    eClassImplementation& implementation) {
  if (!family.empty()) implementation.registerFirstClauseForMemberImplementation(declaration->member, family.front()->info);
  for (const eClause* clause : family) {
    clause->info->setMemberDeclaration(declaration->member);
    clause->info->setTypeSubstitution(declaration->substitution);
  }
}

}  // namespace zrk::compiler::clausesSemantics

// STAND-IN for the member-linking steps of the phase (MemberLinking/,
// built beside this folder): each does nothing, so that the driver and
// the type linking run. Deleted when MemberLinking/ defines them.
#include "compiler/Semantics/Driver/semanticAnalysis.h"

namespace zrk::compiler::semantics {

void link_ImplementationToClassAll(scopeLinker&) {}
void link_ConstructionInterfaceAll(scopeLinker&) {}
void link_OpensSupportsInheritsPredicatesfrom(scopeLinker&, bool) {}
void link_eScope_OpensAndSupports(scopeLinker&, eScopeSupport&) {}
void link_PredicatesOrPropertiesFrom_eInterface(scopeLinker&, eInterfaceDefinition&) {}
void link_Inherits(scopeLinker&, eClassImplementation&) {}
void link_ResolutionsDelegations(scopeLinker&, eClassImplementation&) {}
bool _link_UsualDomains(scopeLinker&, const scopeEnumerator&) { return true; }
void link_MembersExceptFactsAndUsualDomains(scopeLinker&, const scopeEnumerator&) {}
void link_DelayedFacts_andAdd(scopeLinker&) {}
void link_FactAndFactVariables(scopeLinker&) {}
void substituteDomainFunctions(scopeLinker&) {}
void link_eMemberDeclaration_withCurrentScope(scopeLinker&, const eMemberDeclaration*, eScopeSupport&) {}
void link_eMemberDeclaration(scopeLinker&, const eMemberDeclaration*) {}
void linkAllClauseTerms(scopeLinker&) {}
void link_eFlowPattern(scopeLinker&, List<const eTypeExpression*>, const eFlowPattern*) {}

}  // namespace zrk::compiler::semantics

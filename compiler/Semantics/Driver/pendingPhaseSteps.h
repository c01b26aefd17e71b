// STAND-INS for the steps of phase 4 that later work builds: the checks
// and generators of predicates, properties, objects and monitors, the
// name-conflict checks, interface recursion and member checks, the
// qualification of scopes, the calculation of constants, domains and
// attributes, the fact initialisers, the export and externally
// directives, and the linking of attributes. Each has the signature the
// phase driver calls and does nothing; each is deleted here when its own
// code defines it.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler {

namespace domainSemantics {
inline void initialUpdateOfCompoundDomains(eTreeContext&, const semantics::scopeEnumerator&) {}
}  // namespace domainSemantics

namespace objectSemantics {
inline void interfaceSupports(eTreeContext&, unit::eCompilationUnit&) {}
inline void objectConstruction_eCompilationUnit(eTreeContext&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
inline void addGenericSubobjectArgumentsInfoAll(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace objectSemantics

namespace semanticChecks {
inline void check_MemberDeclarations_preSemantic(eTreeContext&, unit::eCompilationUnit&, bool /*implementationsStep*/) {
}
inline void checkInterfaceRecursion(eTreeContext&, unit::eCompilationUnit&) {}
// The checks of one member beyond its type variables.
inline void check_MemberDeclaration(eTreeContext&, const eMemberDeclaration*) {}
}  // namespace semanticChecks

namespace scopeQualifiers {
inline void checkSupports(eTreeContext&, const semantics::scopeEnumerator&) {}
inline void addInheritsDelegationsToSupports_eCompilationUnit(eTreeContext&, unit::eCompilationUnit&) {}
inline void copyPredicatesFrom_eCompilationUnit(eTreeContext&, unit::eCompilationUnit&) {}
inline void check_SupportAndInheritsAndResolves(eTreeContext&, eClassImplementation&) {}
}  // namespace scopeQualifiers

namespace predicateChecks {
inline void check_PredicateClausesAndPropertyImplementationsAll(eTreeContext&, eClassImplementation&) {}
}  // namespace predicateChecks

namespace conflictChecker {
inline void checkLocalPredicatesAndFactsConflicts(eTreeContext&, const semantics::scopeEnumerator&) {}
inline void checkMemberConflicts(eTreeContext&, unit::eCompilationUnit&, bool /*implementationsStep*/,
                                 const semantics::scopeEnumerator&) {}
}  // namespace conflictChecker

namespace clausesSemantics {
inline void link_Clauses(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace clausesSemantics

namespace factSemantics {
inline void init_Facts(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace factSemantics

namespace monitorSemantics {
inline void init_MonitorSupportAll(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace monitorSemantics

namespace semanticsAnalysis {
inline void processExportAndExternallyDirectives(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace semanticsAnalysis

namespace semantics {
inline void link_scopeAndMemberAttributes(scopeLinker&, bool /*implementationsStep*/) {}
}  // namespace semantics

}  // namespace zrk::compiler

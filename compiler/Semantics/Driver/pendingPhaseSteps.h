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
inline void initialUpdateOfCompoundDomains(Compilation&, const semantics::scopeEnumerator&) {}
}  // namespace domainSemantics

namespace objectSemantics {
inline void interfaceSupports(Compilation&, unit::eCompilationUnit&) {}
inline void objectConstruction_eCompilationUnit(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
inline void addGenericSubobjectArgumentsInfoAll(Compilation&, unit::eCompilationUnit&) {}
}  // namespace objectSemantics

namespace semanticChecks {
inline void check_MemberDeclarations_preSemantic(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/) {}
inline void checkInterfaceRecursion(Compilation&, unit::eCompilationUnit&) {}
// The checks of one member beyond its type variables.
inline void check_MemberDeclaration(Compilation&, const eMemberDeclaration*) {}
}  // namespace semanticChecks

namespace scopeQualifiers {
inline void checkSupports(Compilation&, const semantics::scopeEnumerator&) {}
inline void addInheritsDelegationsToSupports_eCompilationUnit(Compilation&, unit::eCompilationUnit&) {}
inline void copyPredicatesFrom_eCompilationUnit(Compilation&, unit::eCompilationUnit&) {}
inline void check_SupportAndInheritsAndResolves(Compilation&, eClassImplementation&) {}
}  // namespace scopeQualifiers

namespace predicateChecks {
inline void check_PredicateClausesAndPropertyImplementationsAll(Compilation&, eClassImplementation&) {}
}  // namespace predicateChecks

namespace semanticCalculate {
inline void attributesSemantic_eCompilationUnit(Compilation&, const semantics::scopeEnumerator&) {}
inline void constantsSemantic_eCompilationUnit(Compilation&, const semantics::scopeEnumerator&) {}
inline void domainSemantic_eCompilationUnit(Compilation&, const semantics::scopeEnumerator&) {}
inline void attributesPostSemantic_eCompilationUnit(Compilation&, const semantics::scopeEnumerator&) {}
inline void clear(Compilation&) {}
}  // namespace semanticCalculate

namespace conflictChecker {
inline void checkLocalPredicatesAndFactsConflicts(Compilation&, const semantics::scopeEnumerator&) {}
inline void checkMemberConflicts(Compilation&, unit::eCompilationUnit&, bool /*implementationsStep*/,
                                 const semantics::scopeEnumerator&) {}
}  // namespace conflictChecker

namespace clausesSemantics {
inline void link_Clauses(Compilation&, unit::eCompilationUnit&) {}
}  // namespace clausesSemantics

namespace factSemantics {
inline void init_Facts(Compilation&, unit::eCompilationUnit&) {}
}  // namespace factSemantics

namespace monitorSemantics {
inline void init_MonitorSupportAll(Compilation&, unit::eCompilationUnit&) {}
}  // namespace monitorSemantics

namespace semanticsAnalysis {
inline void processExportAndExternallyDirectives(Compilation&, unit::eCompilationUnit&) {}
}  // namespace semanticsAnalysis

namespace semantics {
inline void link_scopeAndMemberAttributes(scopeLinker&, bool /*implementationsStep*/) {}
}  // namespace semantics

}  // namespace zrk::compiler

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

namespace predicateChecks {
inline void check_PredicateClausesAndPropertyImplementationsAll(eTreeContext&, eClassImplementation&) {}
}  // namespace predicateChecks

namespace conflictChecker {
inline void checkLocalPredicatesAndFactsConflicts(eTreeContext&, const semantics::scopeEnumerator&) {}
inline void checkMemberConflicts(eTreeContext&, unit::eCompilationUnit&, bool /*implementationsStep*/,
                                 const semantics::scopeEnumerator&) {}
}  // namespace conflictChecker

namespace monitorSemantics {
inline void init_MonitorSupportAll(eTreeContext&, unit::eCompilationUnit&) {}
}  // namespace monitorSemantics

}  // namespace zrk::compiler

// STAND-INS for the checks of one member that the member declaration
// checks hand over: predicate and constructor declarations, domain
// declarations, properties and the fact variables that implement
// properties (the predicate, domain and property semantics). Each has its
// final signature and does nothing; each
// is deleted here when its own code defines it.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler {

namespace predicateChecks {
inline void check_PredicateDeclaration(eTreeContext&, const eMemberDeclaration*) {}
}  // namespace predicateChecks

namespace domainSemantics {
inline void check_DomainDeclaration(eTreeContext&, eDomainInfo&, List<const eTypeVariable*> /*parameters*/) {}
}  // namespace domainSemantics

namespace propertySemantics {
inline void check_Property(eTreeContext&, ePropertyInfo&) {}
inline void check_IfFactVariableImplementsPropertyAll(eTreeContext&, eFactInfo&, eMemberKind) {}
}  // namespace propertySemantics

}  // namespace zrk::compiler

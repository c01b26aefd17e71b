// STAND-INS for the monitor checks that the member linking calls while it
// links scopes and members: an ordinary interface supporting a monitor
// interface, a monitor class constructing objects, inheriting from a
// monitor class, taking predicates from a monitor interface, and the entry
// mode of a monitor's members. Each has its final signature and does
// nothing; each is deleted here when the monitor checks define it.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::monitorSemantics {

inline void checkMonitorIfAny_eClassDeclaration(eTreeContext&, eClassDeclaration&) {}
inline void checkMonitorInterfaceSupportIfAny(eTreeContext&, eScopeSupport&, const eScopeExpr*) {}
inline void checkInheritFromMonitorIfAny(eTreeContext&, const eScopeExpr*) {}
inline void checkPredicatesOrProperiesFrom(eTreeContext&, eScopeSupport&, const eScopeExpr*) {}
inline void initialMonitorEntryCheck(eTreeContext&, const eMemberDeclaration*) {}

}  // namespace zrk::compiler::monitorSemantics

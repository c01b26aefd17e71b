// The qualification of scopes in phase 4: the predicates and properties
// that interfaces take from other interfaces, the checks of conflicting
// and sealed supports, the completion of class implementations' supports
// lists with inherited and delegated interfaces, and the rules that tie
// an implementation's supports, inherits, resolutions and delegations.
#pragma once

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::scopeQualifiers {

// --- Predicates and properties taken from interfaces (predicatesFrom.cpp)

// Every new interface of the unit: sections whose source it already
// supports get c232 and go; the members the other sections' entries name
// (directly, or one level down through the source's own sections) are
// copied into it, each original once per interface; entries that find
// nothing get c277 after all copies are made.
void copyPredicatesFrom_eCompilationUnit(eTreeContext& ctx, unit::eCompilationUnit& unit);
// c277 for the entry, naming the scope it was looked for in.
void reportNoPredicateForResolveError(eTreeContext& ctx, eScopeSupport& scope, const ePredicateResolution* entry);

// --- Support conflicts and sealed interfaces (supportChecks.cpp) ---------

// c236 for two instances of one generic interface with conflicting type
// arguments among what a scope supports; c220 for a supported or
// inherited sealed interface.
void checkSupports(eTreeContext& ctx, const semantics::scopeEnumerator& scopes);

// --- Supports completion (supportsCompletion.cpp) ------------------------

// Each class implementation comes to support the construction interfaces
// of the classes it inherits and the interfaces it delegates (c200 for an
// interface delegation in a class without objects).
void addInheritsDelegationsToSupports_eCompilationUnit(eTreeContext& ctx, unit::eCompilationUnit& unit);

// --- Supports, inherits, resolutions and delegations (relationChecks.cpp)

// c260, c234, c233, c284, c307, c277, c228 and c259 for one class
// implementation.
void check_SupportAndInheritsAndResolves(eTreeContext& ctx, eClassImplementation& implementation);

}  // namespace zrk::compiler::scopeQualifiers

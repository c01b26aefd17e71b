// The checks of scopes and members that the phase driver calls at fixed
// points of phase 4: supports cycles among interfaces (ordinary pass,
// step 2), members that a class without objects cannot have (step 2), and
// the checks of every member and class implementation (step 4).
#pragma once

#include <cstdint>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semanticChecks {

// The flag of an interface whose search has ended.
inline constexpr uint32_t kRecursionSearchFinished = 4294967295u;

// Searches the supports lists of every interface of the unit not searched
// before, depth first; each supports entry that closes a cycle gets c235
// (at the interface where the search entered the cycle) and is removed.
// The search numbers come from the linker, so they are unique for the run.
void checkInterfaceRecursion(semantics::scopeLinker& linker, unit::eCompilationUnit& unit);

// c295 for the object members and c249 for the constructors of the class
// implementations that construct no objects; on the ordinary pass also
// c249 for the constructors of the new class declarations without objects.
void check_MemberDeclarations_preSemantic(eTreeContext& ctx, unit::eCompilationUnit& unit, bool implementationsStep);
// Object predicates, facts, fact variables and properties, and an object
// facts section without facts.
bool isObject_FactOrPredicateOrtEmptyFactDBOrProperty(const eMemberDeclaration* member);

// The checks of one member beyond its type variables, by its kind.
void check_MemberDeclaration(eTreeContext& ctx, const eMemberDeclaration* member);

}  // namespace zrk::compiler::semanticChecks

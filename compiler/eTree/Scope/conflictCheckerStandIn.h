// STAND-IN for the name-conflict checks of the semantic analysis of
// predicates, which do not exist yet: what the names table and the scope
// base ask of them. The conflict checks accept every member and report
// nothing; the usage test only tells a predicate call from a function
// call. The real checker replaces this header.
#pragma once

#include "compiler/eTree/Scope/eScopeSupport/lookUpIdent.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class namesTable;

namespace conflictCheckerStandIn {

// Succeeds (true): no conflict is ever found.
inline bool checkConflicts(namesTable&, const eMemberDeclaration*) { return true; }
inline bool checkConflicts_domains(namesTable&, const eMemberDeclaration*) { return true; }
// A predicate whose type is a predicate type is used as a formula only
// (returnsVoid), a function as an expression only (returnsValue); every
// other member, and every parentheses kind, is accepted.
bool isValidUsage(const eMemberDeclaration* member, returnKind returns, parenthesesKind parentheses);

}  // namespace conflictCheckerStandIn
}  // namespace zrk::compiler

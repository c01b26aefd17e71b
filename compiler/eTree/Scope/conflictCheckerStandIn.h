// STAND-IN for the name-conflict checks of the semantic analysis of
// predicates, which do not exist yet: what the names table and the scope
// base ask of them. The conflict checks accept every member and report
// nothing; the usage test knows the uses of predicates, functions and
// constructors (with or without an argument list, as a value or as a
// call) and accepts any use of every other member. The real checker
// replaces this header.
#pragma once

#include "compiler/eTree/Scope/eScopeSupport/lookUpIdent.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class namesTable;

namespace conflictCheckerStandIn {

// Succeeds (true): no conflict is ever found.
inline bool checkConflicts(namesTable&, const eMemberDeclaration*) { return true; }
inline bool checkConflicts_domains(namesTable&, const eMemberDeclaration*) { return true; }
// A predicate is called with its arguments, or named bare as a value (and
// as a call when it has no arguments); a function is a value with or
// without its arguments; a constructor is a value either way and a call
// with its arguments (also bare without arguments). Every other member is
// accepted. A no-matter kind matches both of its values.
bool isValidUsage(const eMemberDeclaration* member, returnKind returns, parenthesesKind parentheses);

}  // namespace conflictCheckerStandIn
}  // namespace zrk::compiler

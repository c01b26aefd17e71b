// The dependencies between scopes that the use of a member makes: the
// scope that uses a member depends on the scope that declares it.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
struct eScope;
}

namespace zrk::compiler::eTools {

// The using scope depends on the member's own scope, at the member's
// cursor; nothing when either is no scope object (the placeholder record
// of a scope keeps no dependencies) or both are the same scope.
void addScopeDependency_eMemberDeclaration(eScope& scope, const eMemberDeclaration* member);

}  // namespace zrk::compiler::eTools

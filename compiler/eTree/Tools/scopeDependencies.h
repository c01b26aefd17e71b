// The dependencies between scopes that the use of a scope or member makes:
// the using scope depends on the scope used, or on the scope that declares
// the member. Only scope objects keep dependencies: a placeholder record
// of a scope on either side records nothing.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
struct eScope;
}

namespace zrk::compiler::eTools {

// The scope depends on the other, at the cursor: nothing when the other is
// the scope itself or is already recorded (the first cursor stays).
void addScopeDependency_eScope(eScope& scope, const syntax::cursor& at, eScope& dependency);
// The scope depends on the member's own scope, at the member's declaration
// cursor; a member of the global class whose type is an object type makes
// the dependency on that type's interface instead.
void addScopeDependency_eMemberDeclaration(eScope& scope, const eMemberDeclaration* member);

}  // namespace zrk::compiler::eTools

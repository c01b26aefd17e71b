// The checks of type variables in member types and in the type arguments
// that scope linking hands over: a scope parameter must be one of the
// scope's (c353) and used by an object-level entity only (c356); a local
// type variable must not bear a scope parameter's name (c178). Each scope
// parameter used is marked used.
#pragma once

#include <optional>
#include <vector>

#include "compiler/Semantics/Linker/scopeLinker.h"

namespace zrk::compiler::semantics {

using typeVariables = std::vector<const eTypeVariable*>;

void checkTypeVariables_memberDeclaration(scopeLinker& linker, eScopeSupport& scope, const eMemberDeclaration* member);
// `position`: the member's type as written, whose cursor a message takes
// when the variable came from elsewhere.
void checkTypeVariables_eTypeExpression(scopeLinker& linker, eScopeSupport& scope, const eTypeExpression* type,
                                        const typeVariables& initial, bool allowGlobal,
                                        std::optional<const eTypeExpression*> position);
// No initial variables, scope parameters allowed, no position.
void checkTypeVariables_eTypeExpression_list(scopeLinker& linker, eScopeSupport& scope,
                                             List<const eTypeExpression*> types);
bool _allowGlobal(const eMemberDeclaration* member);
// The variables met, new ones in front in reverse order of first
// appearance, then `variables`.
typeVariables _getTypeVariables_typeExpression(const eTypeExpression* type, typeVariables variables);

}  // namespace zrk::compiler::semantics

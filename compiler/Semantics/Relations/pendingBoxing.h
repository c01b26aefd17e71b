// STAND-IN for the boxing of scope expressions that the support-conflict
// check applies to an implementation's inherits and supports lists: each
// expression with its type arguments in boxed form, order kept. Until the
// boxing analysis defines it, the expressions come back as they are, which
// is right for scopes without type parameters.
#pragma once

#include <vector>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::boxDeclaration {

inline std::vector<const eScopeExpr*> _boxScopeExpr_list(eTreeContext&, std::vector<const eScopeExpr*> expressions) {
  return expressions;
}

}  // namespace zrk::compiler::boxDeclaration

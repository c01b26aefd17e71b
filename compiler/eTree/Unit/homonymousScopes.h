// Two scopes are homonymous when they have the same name symbol and equal
// namespace paths; their arities are not compared.
#pragma once

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/flowAndNameEquality.h"

namespace zrk::compiler::eTools {

inline bool isHomonymousScopes(const eScopeSupport& a, const eScopeSupport& b) {
  return a.name() == b.name() && isEqual_eNamespace(a.eNamespace(), b.eNamespace());
}

}  // namespace zrk::compiler::eTools

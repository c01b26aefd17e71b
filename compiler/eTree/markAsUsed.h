// The used-member marking of types: every domain and functor a type names
// is marked used, so the unused-member checks do not report it.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// Marks each domain named in the type (through declared type names) and
// each functor of a compound type as used; always succeeds. A member
// already used is not walked again, so recursive types end.
void markAsUsed_eTypeExpression(const eTypeExpression* type);
// Marks the member the name resolved to as used; nothing while the name is
// unresolved.
void markAsUsed_eNamedTermInfo(const eNamedTermInfo& info);

}  // namespace zrk::compiler::eTools

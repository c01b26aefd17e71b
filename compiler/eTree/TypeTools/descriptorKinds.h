// The kind of run-time type descriptor the values of a type will have: a
// built-in type's own kind, a number's signed, unsigned or float kind, an
// interface, a named domain's compound kind (after its synonym and
// supertype links), or by the form of the type (predicate types by their
// calling convention). Pure look-ups; none for type variables, unbound
// meta-variables, noTypeExpression and predicate types without a
// convention.
#pragma once

#include <optional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

std::optional<eTree::typeKind> _tryGetTypeDescriptorKind(eTreeContext& ctx, const eTypeExpression* type);
std::optional<eTree::typeKind> _tryGetTDKindByDomainInfo(eTreeContext& ctx, eDomainInfo* domain);

}  // namespace zrk::compiler::eTypeTools

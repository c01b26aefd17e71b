// Types described for both targets at once (the current target is never
// consulted): whether a type's size differs between x86 and x64, whether
// it is known statically (nothing generic or unresolved in it), whether an
// unchecked conversion changes size on one side only, and whether its
// values are addresses at run time.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// Exactly one side is a statically known platform-dependent type.
bool isPotentiallyDangerousUncheckedConversion(const eTypeExpression* source, const eTypeExpression* target);
bool isPlatformDependentKnownType(const eTypeExpression* type);
bool isPlatformDependentType(const eTypeExpression* type);
bool isPlatformDependentTypeName(const eTypeName* name);
// Marked so, or a base name without its own bit size that is.
bool isPlatformDependentIntegralType(const eIntegralTypeInfo& info, std::optional<const eTypeName*> base,
                                     const eTerm* sizeTerm);
// Every kind but characters, integral and floating-point numbers.
bool isPlatformDependentType_byKind(eTree::typeKind kind);
bool isStaticallyKnownType(const eTypeExpression* type);
bool isStaticallyKnownType_typeName(const eTypeName* name);
bool isStaticallyKnownType_list(List<const eTypeExpression*> types);
bool isAddressType(const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools

// Whether values of a type need a box: the width tests of the type
// toolbox that boxing of types and argument-type lists ask. A value needs a
// box in a generic position when its type is not determined (no type, a
// type variable, a meta-variable) or, on an x86 target, is a number wider
// than 32 bits; on x64 the width never asks for a box.
//
// The width is read from what the tree holds today: a built-in type's
// attributes (unification kind and size in memory), an integral type's
// constant size term or base name, a float type's size, and a type name
// through its domain's declared type. The type toolbox's full
// classification replaces this file; its callers stay.
#pragma once

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// Succeeds for a numeric type wider than 32 bits when compiling for x86.
bool isNumericType_withBoxing(eTreeContext& ctx, const eTypeExpression* type);
// Succeeds for a 4-byte floating-point type (through formal names, bound
// meta-variables and declared type names).
bool isFloat4Type(const eTypeExpression* type);
// Succeeds for noTypeExpression, a type variable and a meta-variable (bound
// or not), else as isNumericType_withBoxing; nothing is looked through.
bool isBoxNeeded(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools

// Numeric widths beyond 32 bits and the need for boxing: the bit count of
// an integral type, the width tests of integral and floating-point types,
// whether a numeric type is boxed on the context's target (numbers wider
// than 32 bits on x86; on x64 the width never asks for a box), and whether
// a value must be boxed where it meets a polymorphic position (also when
// its type is not determined).
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// The bit count of an integral type: a written integral type's constant
// size term (a value outside 0 .. 4294967295 raises the run time's range
// error), else its base name's; a named or boxed domain by its numeric
// properties. None for anything else.
std::optional<uint32_t> _tryGetBitsSize_integralType(const eTypeExpression* type);
bool isIntegralType_withSizeGreaterThanDWORD(const eTypeExpression* type);
bool isIntegral4Type(const eTypeExpression* type);
bool isFloatType_withSizeGreaterThanDWORD(const eTypeExpression* type);
bool isFloat4Type(const eTypeExpression* type);
bool isNumericType_withSizeGreaterThanDWORD(const eTypeExpression* type);
// Succeeds for a numeric type wider than 32 bits when compiling for x86.
bool isNumericType_withBoxing(eTreeContext& ctx, const eTypeExpression* type);
// Succeeds for noTypeExpression, a type variable and a meta-variable (bound
// or not), else as isNumericType_withBoxing; nothing is looked through.
bool isBoxNeeded(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools

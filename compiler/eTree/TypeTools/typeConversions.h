// Conversions between types: whether a checked conversion may be written
// at all (by the kinds, the universal type and union components), whether
// a change of type needs generated code or is only a change of view, and
// whether passing a value between a type and a box of a number needs a box
// conversion on the context's target.
#pragma once

#include <functional>
#include <span>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

// --- Checked conversions allowed ---
bool isConvertAllowed(eTreeContext& ctx, const eTypeExpression* source, const eTypeExpression* target);
// The same kind (not otherKind), a source listed for a real, real32 or
// pointer target, or both in one conversion class.
bool isConvertAllowed_kind(typeKind source, typeKind target);
// The integral class, then the text class.
void _getConversionClass_nd(const std::function<void(std::span<const typeKind>)>& produce);

// --- Code needed ---
bool isConversionNeeded(eTreeContext& ctx, const eTypeExpression* source, const eTypeExpression* target);
// Every source value is a target value with the same representation:
// equal bit sizes (or float sizes) and the source range inside the
// target's.
bool isConversionNotNeeded_numericProperties(basicTypes::unifyOperationKind sourceKind,
                                             const eDomainInfo::numericProperties& source,
                                             const eDomainInfo::numericProperties& target);
// One is an inline application of the other, or both are inline with
// equal elements and different sizes.
bool isConversionNeeded_inline(const eTypeExpression* a, const eTypeExpression* b);
// Both object types of the same scope with equal arguments.
bool isConversionNotNeeded_ifSameObjectTypes(const eTypeExpression* a, const eTypeExpression* b);
bool isNotConversionNeeded_kind(typeKind source, typeKind target);
// A box conversion in either direction, or any other conversion.
bool needsBoxConv(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b);
// The second is a box of a number boxed on the target and the first no
// box: the effective type in the box; null otherwise.
const eTypeExpression* isBoxChild(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b);

}  // namespace zrk::compiler::eTypeTools

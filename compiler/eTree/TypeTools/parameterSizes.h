// Sizes beyond a value in memory, on the context's target: a component of
// a compound term (8-byte numbers held through a pointer in a functor laid
// out for boxing), a value on the machine stack (whole stack elements), a
// parameter of a call (by its flow, and by value in a foreign call when
// its type name says so) and the parameters of a predicate type (an
// ellipsis adds one address).
//
// Sums and roundings never wrap: they raise the run time's integral
// overflow.
#pragma once

#include <cstdint>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {
class eFunctorInfo;
}

namespace zrk::compiler::eTypeTools {

uint32_t _getTypeSize_InCompoundTerm(eTreeContext& ctx, const eFunctorInfo& functor, const eTypeExpression* type);
uint32_t _getTypeSize_InCompoundTerm_NumericProperties(eTreeContext& ctx, const eFunctorInfo& functor,
                                                       const eDomainInfo::numericProperties& properties);
// A number that is not boxed by its own numeric size, anything else one
// stack element.
uint32_t _getTypeSize_InStack(eTreeContext& ctx, const eTypeExpression* type);
uint32_t _getTypeSize_InStack_numericProperties(eTreeContext& ctx, const eDomainInfo::numericProperties& properties);
// Rounded up to whole stack elements, at least one.
uint32_t _alignSize2StackElement(eTreeContext& ctx, uint32_t size);
// An input flow and a type name declared by value.
bool isParameterForcedByValue(const eTypeExpression* type, const eFlow* flow);
uint32_t _getTypeSize_InParameters(eTreeContext& ctx, const eTypeExpression* type, const eFlow* flow,
                                   bool isForeignCall);
// The sum over the pairs; lists of different length are the internal
// error "Not synchronized input lists".
uint32_t _getParametersSize(eTreeContext& ctx, List<const eTypeExpression*> types, List<const eFlow*> flows,
                            bool isForeignCall);
// A type that is no arrow type is the internal error "%s: Arrow type
// expression is expected: '%s'".
uint32_t _getParametersSize_byArrowType(eTreeContext& ctx, const eTypeExpression* type);

}  // namespace zrk::compiler::eTypeTools

// How many bytes a value of a type occupies in memory on the context's
// target: named domains by their numeric properties, enumeration or union,
// compounds by their largest functor, inline data by element count times
// element size, predicate values by their calling convention; also the
// size of a literal's data and what an unchecked conversion moves.
//
// Sizes are unsigned 32-bit byte counts and never wrap: an overflowing sum
// or product raises the run time's integral overflow. A bit size above 64
// is the internal error of the byte size of bits. Sizes are asked of
// resolved types only: a name whose domain is unset raises when read.
#pragma once

#include <cstdint>
#include <optional>

#include "compiler/compiler/target.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTypeTools {

uint32_t _getTypeSize_InMemory(eTreeContext& ctx, const eTypeExpression* type);
uint32_t _internalGetTypeSize_InMemory_eTypeName(eTreeContext& ctx, const eTypeName* name);
// The union's size, else the base domain's own size, else its native type's.
uint32_t _internalGetTypeSize_InMemory_domainInfo(eTreeContext& ctx, eDomainInfo* domain);
// From numeric properties, an enumeration (the functor size) or a union;
// none otherwise.
std::optional<uint32_t> _tryGetTypeSize_InMemory_DomainInfo(eTreeContext& ctx, eDomainInfo* domain);
// The union that represents a domain: itself, the union it belongs to, or
// that of its supertype's name; null when none.
eDomainInfo* _tryGetUnionInfo_byInfo(eDomainInfo* domain);
uint32_t _internalGetTypeSize_InMemory_compoundType(List<const eMemberDeclaration*> functors);
// The largest functor size; 0 for no functors.
uint32_t _getMaxFunctorSize(List<const eMemberDeclaration*> functors);
// One argument of an inline domain: the inline data; else the domain's size.
uint32_t _internalGetTypeSize_InMemory_typeApplication(eTreeContext& ctx, const eTypeName* name,
                                                       List<const eTypeExpression*> arguments);
// A functorless or union element: its own size; else count times the
// element size.
uint32_t _getTypeSize_InMemory_inlinedType(eTreeContext& ctx, const eTypeExpression* element, uint32_t count);
// A literal bit size, else the base name's size, else 4 (the range does
// not enter).
uint32_t _internalGetTypeSize_InMemory_Integral(eTreeContext& ctx, std::optional<const eTypeName*> base,
                                                const eTerm* sizeTerm);
// Two words for the language's own convention, one for the others.
uint32_t _internalGetTypeSize_InMemory_ArrowType(eTreeContext& ctx, CallingConvention convention);
// A string's UTF-16 units with the terminating zero, a binary's bytes;
// none for the other literals.
std::optional<uint32_t> _tryGetLiteralSize_InMemory(const eLiteral* literal);
uint32_t _getTypeSize_InUncheckedConvert(eTreeContext& ctx, const eTypeExpression* type);
uint32_t _getTypeBitSize_InUncheckedConvert(eTreeContext& ctx, const eTypeExpression* type);
// A literal source's data size, else the source type's size.
uint32_t _getSourceSizeInBytes_uncheckedConvert2InlineType(eTreeContext& ctx, const eTerm* source,
                                                           const eTypeExpression* type);
uint32_t _getSourceBitSize_uncheckedConvert2InlineType(eTreeContext& ctx, const eTerm* source,
                                                       const eTypeExpression* type);
bool is_SameTypeSize(eTreeContext& ctx, const eTypeExpression* a, const eTypeExpression* b);

}  // namespace zrk::compiler::eTypeTools

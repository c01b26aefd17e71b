// The layout of one functor's terms: where each argument lies, how large
// the block is, its alignment, and the 16-bit allocation descriptor that
// tells the collector which words of the block hold pointers (0: none, the
// block is atomic; 1 .. 0x3FF: a mask over the first ten words; 0xFFFF:
// every word is scanned). The domain analysis calls calculateFunctor once
// per functor after the domain's representation is decided; code
// generation, run-time data generation and the fact operations read the
// stored values through the queries.
//
// Two layouts exist. The structure layout (structures and union
// alternatives not laid out for boxing, or with an explicit alignment)
// places each argument at its natural alignment as C does, with no
// functor word. The ordinary layout puts the functor word first when the
// terms carry one and pads every argument to the domain's alignment.
//
// Arithmetic never wraps: an offset or size past the 32-bit range raises
// the run time's integral overflow.
#pragma once

#include <cstdint>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::functorLayout {

inline constexpr uint16_t scanEveryWord = 0xFFFF;

// Lays the functor's terms out in its domain and stores the offsets,
// size, gap, largest argument alignment and allocation descriptor; a
// functorless union's own functor is left to the union's layout.
void calculateFunctor(eFunctorInfo& functor, eDomainInfo& domain);

// The offset rounded up to the alignment: 0 stays 0; an offset up to the
// alignment becomes the alignment; an alignment of 0 counts as 1.
uint32_t _alignOffset(uint32_t offset, uint32_t alignment);

// The offset of argument n (from 1); a number outside the arguments is
// the internal error "Argument % of functor '%' is out of range".
int32_t _gen_GetArgumentOffset(const eFunctorInfo& functor, uint32_t n);
// The same relative to a tagged term pointer of a packed alternative.
int32_t _gen_GetActualArgumentOffset(const eFunctorInfo& functor, uint32_t n);
// The size, at least one functor word.
uint32_t _gen_GetSizeInBytesForMemoryAllocation(const eFunctorInfo& functor);
// The descriptor as stored (every caller asks for it as stored).
uint16_t _gen_GetAllocationDescriptor(const eFunctorInfo& functor, bool asStored = true);
// The descriptor of a term of a generic functor built from the argument
// terms: recomputed from their context types when all are known and none
// is a type variable (and the stored one is not 0); else the stored one.
uint16_t _gen_maybeUpdateAllocationDescriptorForPolymorphicContext(eFunctorInfo& functor,
                                                                  List<const eTerm*> arguments);
// The descriptor of arguments of the types at the functor's stored
// offsets.
uint16_t _calculateAllocationDescriptor(eFunctorInfo& functor, List<const eTypeExpression*> types);

// The run-time descriptor kind of a functorless structure: aligned when it
// has inline arguments, is a union alternative, has an explicit alignment,
// or is neither boxed nor made of whole address-sized fields.
eTree::typeKind _gen_GetRunTimeTypeDescriptorKind_functorless(const eFunctorInfo& functor);
// One argument filling the field, or argument i at i fields and the block
// no larger than one field per argument (a union alternative's gap not
// counted).
bool allArgumentsFitInFieldAndAligned(const eFunctorInfo& functor, uint32_t fieldSize);

}  // namespace zrk::compiler::functorLayout

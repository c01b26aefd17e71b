// How the values of a compound domain are represented: the alignment
// given in the source and the one its functors accumulate, the numbering
// of its functors (plain, or encoded for a packed domain whose first
// compound alternatives carry their functor in the low bits of the term
// pointer), the packed functor table, the size and alignment of a
// functorless union and its placeholder functor, and the run-time
// descriptor kind and allocation descriptor the generated data need.
//
// The domain analysis runs, per compound domain: sem_initialUpdate, then
// sem_calculateCompound (whose per-functor step lays each functor out),
// then, for a union, sem_calculateUnion once its alternatives are laid
// out. The queries after that read only (the packed table is kept on its
// first request).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

// The per-functor step of the numbering: called with each functor and its
// domain once its values are set (the domain analysis lays it out there).
using functorStep = std::function<void(eFunctorInfo&, eDomainInfo&)>;

// 1, 2, 4 or 8.
bool isSupportedAlign(uint64_t alignment);
// Capped at 8; replaces the alignment of a structure without an explicit
// one, otherwise only raises it.
void maybeUpdateEffectiveAlignment(eDomainInfo& domain, uint32_t alignment);
// The alignment clause's term (noTerm: none). An integral constant of 1,
// 2, 4 or 8 becomes the explicit alignment; any other integral constant
// is c226, anything else c202, both at the term and setting the domain's
// error flag.
void setAlignmentWithCheck(eDomainInfo& domain, const eTerm* alignment);

// Ties the functors to the domain; a union's alternatives give way to its
// placeholder functor.
void sem_initialUpdate(eDomainInfo& domain);
// The placeholder functor "<name>_$$$" of a union, added to its scope.
const eMemberDeclaration* _addDummyUnionFunctor(eDomainInfo& domain);
// The alignment check, then the numbering of the functors with the step.
void sem_calculateCompound(eDomainInfo& domain, List<const eMemberDeclaration*> functors, const eTerm* alignment,
                           const functorStep& step);
// Non-enumerants in order, then the enumerants; made once. Internal error
// "Illegal request for packed functor table for domain '%s'" unless packed.
List<const eMemberDeclaration*> packedFunctorTable(eDomainInfo& domain);
// The union's size and alignment from its alternatives, which then all
// take that size (padded at the end) and alignment.
void sem_calculateUnion(eDomainInfo& domain);

// The structure functor; internal error "Illegal not-functorless type '%s'
// for domain '%s'" for any other domain.
eFunctorInfo& _getStructureFunctorInfo(eDomainInfo& domain);
// The size of a term estimated before layout, for a domain of more than
// one functor that is no union: the functor word alone for an
// enumeration, else the largest arity in words plus a word when the terms
// need a functor word. Empty otherwise.
std::optional<uint32_t> _y2e_tryGetSizeIffCompound(eDomainInfo& domain);
eTree::typeKind _gen_GetRunTimeTypeDescriptorKind_compoundType(eDomainInfo& domain);
// 0xFFFF when an alternative holds pointers, else 0; internal error
// "Union is expected: '%s'" for any other domain.
uint16_t _gen_UnionAllocationDescriptor(eDomainInfo& domain);
bool unionHasNonAtomicComponent(eDomainInfo& domain);

}  // namespace zrk::compiler

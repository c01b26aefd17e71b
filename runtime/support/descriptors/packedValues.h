// Values of packed compound domains. A value v is a constant when it lies
// in 1 .. C (compared unsigned: a block address at or above 0x80000000 is
// no constant), C the domain's number of constants; constant v is functor
// table entry N + v - 1, N the number of non-constant functors. Any other
// value is the address of a block with a tag in its low two bits: tags 0,
// 1 and 2 are table entries 0, 1 and 2; tag 3 is entry 3 when N is 4, and
// otherwise says that the block's first word holds the table index.
#pragma once

#include <cstdint>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::descriptors {

inline constexpr uint32_t noFunctor = UINT32_MAX;

bool isPackedConstant(const typeDescriptor* domain, Term value);
// The functor table index of a value; noFunctor for 0, which is neither a
// constant nor an address.
uint32_t packedFunctorIndex(const typeDescriptor* domain, Term value);
// The block of a non-constant value: its address without the tag.
inline const void* packedBlock(Term value) { return reinterpret_cast<const void*>(value & ~Term{3}); }
// A list domain: its first functor's name begins with "|".
bool isListDomain(const typeDescriptor* domain);

// Builds a list in element order, as the readers meet the elements: each
// value goes into a new cell at the end (a fully scanned cell when the
// element type says the value is a pointer). Holds only collected memory.
class ListAppender {
 public:
  void append(const typeDescriptor* element, Term value);
  Term list() const { return reinterpret_cast<Term>(first_); }

 private:
  ZRK::Kernel::ListCell* first_ = ZRK::Kernel::emptyList;
  ZRK::Kernel::ListCell** tail_ = &first_;
};

}  // namespace ZRK::RunTime::descriptors

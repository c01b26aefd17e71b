#include "runtime/support/descriptors/packedValues.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeDescriptor.h"

namespace ZRK::RunTime::descriptors {

bool isPackedConstant(const typeDescriptor* domain, Term value) {
  return value >= 1 && value <= domain->packedConstantCount();
}

uint32_t packedFunctorIndex(const typeDescriptor* domain, Term value) {
  uint32_t functors = domain->packedFunctorCount();
  if (isPackedConstant(domain, value)) return functors + static_cast<uint32_t>(value) - 1;
  if (value == 0) return noFunctor;
  auto tag = static_cast<uint32_t>(value & 3);
  if (tag < 3 || functors == 4) return tag;
  return static_cast<uint32_t>(readWord(packedBlock(value), 0));
}

bool isListDomain(const typeDescriptor* domain) {
  const functorDescriptor* first = domain->functorAt(0);
  return first != nullptr && first->functorName()[0] == u'|';
}

void ListAppender::append(const typeDescriptor* element, Term value) {
  ZRK::Kernel::ListCell* cell = element->isPointerValueArg(value) ? ZRK::Kernel::MEM_alloc_listElementP()
                                                                  : ZRK::Kernel::MEM_alloc_listElementWCAP();
  if (cell == nullptr) ZRK::Kernel::RunTimeError(206, {sizeof *cell, sizeof *cell});
  cell->head = reinterpret_cast<void*>(value);
  cell->tail = ZRK::Kernel::emptyList;
  *tail_ = cell;
  tail_ = &cell->tail;
}

}  // namespace ZRK::RunTime::descriptors

#include "runtime/support/streams/ellipsis.h"

#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/universal/universalValues.h"

namespace ZRK::RunTime {
namespace {

using descriptors::Term;
using descriptors::Word;
using descriptors::wordSize;

// {header 2n + 2, n, n type libraries}
struct TypeList {
  Word header;
  Word count;
  const typeLibrary* types[1];
};

const TypeList* typeListOf(const rEllipsisArguments* arguments) {
  return *reinterpret_cast<const TypeList* const*>(arguments);
}
const Term* valuesOf(const rEllipsisArguments* arguments) { return reinterpret_cast<const Term*>(arguments) + 1; }

}  // namespace

uint32_t ellipsisCount(const rEllipsisArguments* arguments) {
  return static_cast<uint32_t>(typeListOf(arguments)->count);
}

const typeLibrary* ellipsisType(const rEllipsisArguments* arguments, uint32_t i) {
  return typeListOf(arguments)->types[i];
}

Term ellipsisValue(const rEllipsisArguments* arguments, uint32_t i) { return valuesOf(arguments)[i]; }

rEllipsisArguments* newEllipsisArguments(uint32_t count) {
  auto* types = static_cast<Word*>(
      ZRK::Kernel::AllocHeapWithContext((2 + count) * wordSize, ZRK::Kernel::context::kernelModule, 0));
  types[0] = 2 * Word{count} + 2;
  types[1] = count;
  auto* block = static_cast<Word*>(
      ZRK::Kernel::AllocHeapWithContext((1 + count) * wordSize, ZRK::Kernel::context::kernelModule, 0));
  block[0] = reinterpret_cast<Word>(types);
  return reinterpret_cast<rEllipsisArguments*>(block);
}

void setEllipsisArgument(rEllipsisArguments* arguments, uint32_t i, const typeLibrary* type, Term value) {
  auto* block = reinterpret_cast<Word*>(arguments);
  reinterpret_cast<Word*>(block[0])[2 + i] = reinterpret_cast<Word>(type);
  block[1 + i] = value;
}

const ZRK::Kernel::ListCell* fromEllipsis(const rEllipsisArguments* arguments) {
  ZRK::Kernel::ListCell* list = ZRK::Kernel::emptyList;
  for (uint32_t i = ellipsisCount(arguments); i-- > 0;) {
    const anyTermValue* value = toAny(ellipsisType(arguments, i), ellipsisValue(arguments, i));
    ZRK::Kernel::ListCell* cell = ZRK::Kernel::MEM_alloc_listElementP();
    *cell = {const_cast<anyTermValue*>(value), list};
    list = cell;
  }
  return list;
}

const rEllipsisArguments* toEllipsis(const ZRK::Kernel::ListCell* values) {
  uint32_t count = 0;
  for (const auto* cell = values; cell != ZRK::Kernel::emptyList; cell = cell->tail) ++count;
  rEllipsisArguments* arguments = newEllipsisArguments(count);
  uint32_t i = 0;
  for (const auto* cell = values; cell != ZRK::Kernel::emptyList; cell = cell->tail) {
    const auto* value = static_cast<const anyTermValue*>(cell->head);
    setEllipsisArgument(arguments, i++, value->type, value->value);
  }
  return arguments;
}

}  // namespace ZRK::RunTime

#include "runtime/support/descriptorBuilder/termBuilder.h"

#include <bit>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime::builder {
namespace {

using descriptors::readHalf;
using descriptors::wordSize;
using descriptors::writeField;

void fill(void* block, const functorDescriptor* functor, std::initializer_list<Term> arguments) {
  uint32_t i = 0;
  for (Term argument : arguments) writeField(block, functor->argumentOffset(i++), argument);
}

template <typename T>
Term cell(T value) {
  auto* block = ZRK::Kernel::AllocAtomicHeap(sizeof value);
  std::memcpy(block, &value, sizeof value);
  return reinterpret_cast<Term>(block);
}

}  // namespace

Term compoundTerm(const typeLibrary* domain, uint32_t functorIndex, std::initializer_list<Term> arguments) {
  const functorDescriptor* functor = domain->descriptor()->functorAt(functorIndex);
  void* block = functor->allocateTerm(domain, false);
  writeField<Term>(block, 0, functor->functorNumber());
  fill(block, functor, arguments);
  return reinterpret_cast<Term>(block);
}

Term packedTerm(const typeLibrary* domain, uint32_t tableIndex, std::initializer_list<Term> arguments) {
  const typeDescriptor* descriptor = domain->descriptor();
  const functorDescriptor* functor = descriptor->functorAt(tableIndex);
  if (functor->arity() == 0) return tableIndex - descriptor->packedFunctorCount() + 1;
  void* block = functor->allocateTerm(domain, false);
  if (functor->keepsFunctorNumber()) writeField<Term>(block, 0, tableIndex);
  fill(block, functor, arguments);
  uint16_t tag = readHalf(functor, descriptors::functorFields::packedTagWord) & 3;
  return reinterpret_cast<Term>(block) + tag;
}

Term structureTerm(const typeLibrary* domain, std::initializer_list<Term> arguments) {
  const functorDescriptor* functor = domain->descriptor()->functorAt(0);
  void* block = functor->allocateTerm(domain, false);
  fill(block, functor, arguments);
  return reinterpret_cast<Term>(block);
}

Term listTerm(std::span<const Term> elements) {
  Term list = 1;
  for (auto element = elements.rbegin(); element != elements.rend(); ++element) {
    ZRK::Kernel::ListCell* c = ZRK::Kernel::MEM_alloc_listElementP();
    *c = {reinterpret_cast<void*>(*element), reinterpret_cast<ZRK::Kernel::ListCell*>(list)};
    list = reinterpret_cast<Term>(c);
  }
  return list;
}

Term stringTerm(std::u16string_view text) {
  char16_t* copy = ZRK::Kernel::AllocHeapString(text.size());
  std::memcpy(copy, text.data(), text.size() * 2);
  return reinterpret_cast<Term>(copy);
}

Term string8Term(std::string_view text) {
  auto* copy = static_cast<char*>(ZRK::Kernel::AllocAtomicHeap(text.size() + 1));
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  return reinterpret_cast<Term>(copy);
}

Term binaryTerm(std::span<const uint8_t> bytes) {
  unsigned char* binary = ZRK::Kernel::CreateBinary(bytes.size(), true);
  if (!bytes.empty()) std::memcpy(binary, bytes.data(), bytes.size());
  return reinterpret_cast<Term>(binary);
}

Term integer64Term(int64_t value) { return cell(value); }
Term unsigned64Term(uint64_t value) { return cell(value); }
Term real64Term(double value) { return cell(value); }
Term real32Term(float value) { return std::bit_cast<uint32_t>(value); }

Term anyTerm(const typeLibrary* type, Term value) {
  auto* pair = static_cast<Term*>(ZRK::Kernel::AllocHeap(2 * wordSize));
  pair[0] = reinterpret_cast<Term>(type);
  pair[1] = value;
  return reinterpret_cast<Term>(pair);
}

const rEllipsisArguments* ellipsisArguments(std::span<const EllipsisArgument> arguments) {
  rEllipsisArguments* block = newEllipsisArguments(static_cast<uint32_t>(arguments.size()));
  uint32_t i = 0;
  for (const EllipsisArgument& a : arguments) setEllipsisArgument(block, i++, a.type, a.value);
  return block;
}

}  // namespace ZRK::RunTime::builder

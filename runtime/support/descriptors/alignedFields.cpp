#include "runtime/support/descriptors/alignedFields.h"

#include <algorithm>
#include <cstring>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime::descriptors {
namespace {
constexpr unsigned inlineOverrunError = 330;
}  // namespace

bool fieldHeldByAddress(const typeLibrary* fieldType) {
  const typeDescriptor* descriptor = fieldType->descriptor();
  if (descriptor->asInline() != nullptr) return true;
  uint32_t size = descriptor->alignedStructureArgumentSize(fieldType);
  // A word-sized field of the 64-bit layout holds an address or a small
  // value itself; only numbers above 4 bytes are held through an address.
  if (size == wordSize && descriptor->asNumeric() == nullptr) return false;
  return size > 4;
}

Term alignedFieldTerm(const uint8_t* field, const typeLibrary* fieldType, bool generic) {
  if (!generic && fieldHeldByAddress(fieldType)) return reinterpret_cast<Term>(field);
  size_t size = generic ? wordSize
                        : std::min<size_t>(fieldType->descriptor()->alignedStructureArgumentSize(fieldType), wordSize);
  Term value = 0;
  std::memcpy(&value, field, size);
  return value;
}

void storeAlignedField(uint8_t* field, const typeLibrary* fieldType, Term value, bool generic) {
  if (generic) {
    std::memcpy(field, &value, wordSize);
    return;
  }
  size_t size = fieldType->descriptor()->alignedStructureArgumentSize(fieldType);
  if (fieldHeldByAddress(fieldType))
    std::memcpy(field, reinterpret_cast<const void*>(value), size);
  else
    std::memcpy(field, &value, std::min(size, wordSize));
}

bool fillInlineField(void* field, uint32_t capacity, const void* bytes, size_t size, bool raise) {
  std::memset(field, 0, capacity);
  if (size >= capacity) {
    if (raise)
      ZRK::Kernel::RunTimeErrorFromModule(runModule(), inlineOverrunError, {static_cast<uint32_t>(size), capacity});
    return false;
  }
  if (size > 0) std::memcpy(field, bytes, size);
  return true;
}

}  // namespace ZRK::RunTime::descriptors

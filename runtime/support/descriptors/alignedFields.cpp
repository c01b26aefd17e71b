#include "runtime/support/descriptors/alignedFields.h"

#include <algorithm>
#include <cstring>

#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime::descriptors {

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

}  // namespace ZRK::RunTime::descriptors

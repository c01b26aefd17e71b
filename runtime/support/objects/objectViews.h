// The records through which an object reference finds its class and its
// other views. A reference is the address of a view: a word holding the
// view's method table, preceded (at method table - 1 word) by a pointer to
// the view descriptor {class scope descriptor, 32-bit offset of the view
// in the object, view table}; the view table is {32-bit count, then that
// many view entries}, a view entry {interface scope descriptor, 32-bit
// offset of that interface's view}.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/scopeDescriptor.h"

namespace ZRK::RunTime {

// An object reference as compiled code passes it, and the class object
// information (`RObjectClassDescriptorInfo`, descriptorLayout.h).
class RObject;
class RObjectClassDescriptorInfo;

namespace objects {

using descriptors::Word;

inline const void* viewDescriptorOf(const RObject* reference) {
  const auto* methodTable = descriptors::readPointer<uint8_t>(reference, 0);
  return descriptors::readPointer<void>(methodTable - descriptors::wordSize, 0);
}
inline const scopeDescriptor* classOfView(const void* viewDescriptor) {
  return descriptors::readPointer<scopeDescriptor>(viewDescriptor, descriptors::viewFields::classScope);
}
inline int32_t offsetOfView(const void* viewDescriptor) {
  return descriptors::readField<int32_t>(viewDescriptor, descriptors::viewFields::offset);
}
inline const void* viewTableOf(const void* viewDescriptor) {
  return descriptors::readPointer<void>(viewDescriptor, descriptors::viewFields::viewTable);
}
inline uint32_t viewCount(const void* viewTable) {
  return descriptors::read32(viewTable, descriptors::viewFields::viewTableCount);
}
inline const void* viewEntry(const void* viewTable, uint32_t i) {
  return descriptors::readPointer<void>(viewTable, descriptors::viewFields::viewTableEntries + i * descriptors::wordSize);
}
inline const scopeDescriptor* interfaceOfEntry(const void* entry) {
  return descriptors::readPointer<scopeDescriptor>(entry, descriptors::pairRecord::address);
}
inline int32_t offsetOfEntry(const void* entry) {
  return descriptors::readField<int32_t>(entry, descriptors::pairRecord::offset);
}

}  // namespace objects
}  // namespace ZRK::RunTime

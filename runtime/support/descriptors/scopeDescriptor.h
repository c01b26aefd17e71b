// Scope descriptors: the record of a class or an interface, owner of
// domains, identity of object conversion and, for classes with objects,
// the entry to their object layout. Like the other descriptors, a record of
// a module's image seen only through its address.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/kernel/fullCursor.h"
#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

class scopeDescriptor {
 public:
  scopeDescriptor() = delete;
  scopeDescriptor(const scopeDescriptor&) = delete;
  scopeDescriptor& operator=(const scopeDescriptor&) = delete;

  const descriptors::ScopeDescriptorMethods* methods() const {
    return descriptors::readPointer<descriptors::ScopeDescriptorMethods>(this, 0);
  }

  const char16_t* nameField() const { return descriptors::readPointer<char16_t>(this, descriptors::scopeFields::name); }
  // The canonical descriptor of an interface (set at module start-up).
  const scopeDescriptor* canonical() const {
    return descriptors::readPointer<scopeDescriptor>(this, descriptors::scopeFields::canonical);
  }
  // The declaration's position, by address, as error routines take it.
  const ZRK::Kernel::TFullCursor* declarationCursor() const {
    return reinterpret_cast<const ZRK::Kernel::TFullCursor*>(reinterpret_cast<const uint8_t*>(this) +
                                                             descriptors::scopeFields::cursor);
  }
  uint16_t interfaceFlag() const { return descriptors::readHalf(this, descriptors::scopeFields::interfaceFlag); }
  // Classes that construct objects: the construction interface's type.
  const typeDescriptor* constructionType() const {
    return descriptors::readPointer<typeDescriptor>(this, descriptors::scopeFields::constructionType);
  }
  // Classes with objects: the object layout record and the routine that
  // answers the class object information.
  const void* layoutRecord() const { return descriptors::readPointer<void>(this, descriptors::scopeFields::layoutRecord); }
  using ObjectInformationRoutine = void*(ZRK_STDCALL*)();
  ObjectInformationRoutine objectInformationRoutine() const {
    return reinterpret_cast<ObjectInformationRoutine>(descriptors::readWord(this, descriptors::scopeFields::objectInformation));
  }

  // The name up to its last "{": generic scopes carry their parameters
  // after it.
  std::u16string_view nameBeforeParameters() const;

  // The operations, through the method table.
  const char16_t* scopeName() const { return methods()->scopeName(this); }
  uint32_t typeParameterCount() const { return methods()->typeParameterCount(this); }
  descriptors::ScopeKind scopeKind() const { return static_cast<descriptors::ScopeKind>(methods()->scopeKind(this)); }
};

}  // namespace ZRK::RunTime

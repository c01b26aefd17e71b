// Read-only views over the descriptor records of a module image (layout in
// descriptorLayout.h) and the answers of the descriptor operations that the
// fact, list and size services need. A view holds only the record's
// address; nothing here writes to a descriptor or allocates, except the
// texts of raised errors.
//
// Kind numbers outside the kind table raise run-time error 339 "Unsupport
// type descriptor '%s'" where an answer depends on the kind; a size that a
// kind does not define raises the internal "Not overloaded virtual
// function" error.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/kindAnswers.h"
#include "runtime/support/descriptors/typeKinds.h"

namespace ZRK::RunTime {
// The records themselves, as compiled code passes their addresses.
class typeLibrary;
class factFunctorDescriptor;
}  // namespace ZRK::RunTime

namespace ZRK::RunTime::descriptors {

class TypeLibraryView;

// A functor descriptor of any class; the class follows from the table of the
// domain that lists it.
class FunctorView {
 public:
  FunctorView(const void* record, FunctorTable table) : record_(record), table_(table) {}
  const void* address() const { return record_; }
  const char16_t* name() const { return readPointer<char16_t>(record_, functorFields::name); }
  // 0 for enumeration functors.
  uint32_t arity() const;
  // Bytes of the block of a term of this functor.
  uint32_t termSize() const;
  // The argument-library word of argument i (not for enumeration functors).
  Word argumentWord(uint32_t i) const;

 private:
  const void* record_;
  FunctorTable table_;
};

// A fact functor: name, arity, representation kind and storage place (an
// absolute address for class facts, a byte offset for object facts).
class FactFunctorView {
 public:
  explicit FactFunctorView(const void* record) : record_(record) {}
  explicit FactFunctorView(const factFunctorDescriptor* record) : record_(record) {}
  const void* address() const { return record_; }
  const char16_t* name() const { return readPointer<char16_t>(record_, functorFields::name); }
  uint32_t arity() const { return readHalf(record_, functorFields::arity); }
  uint16_t representation() const { return readHalf(record_, functorFields::factRepresentation); }
  Word storage() const { return readWord(record_, functorFields::factStorage); }

 private:
  const void* record_;
};

class TypeDescriptorView {
 public:
  explicit TypeDescriptorView(const void* record) : record_(record) {}
  const void* address() const { return record_; }
  uint32_t kindNumber() const { return static_cast<uint32_t>(readWord(record_, typeHeader::kind)); }
  // The kind's row; raises 339 for a number outside the kinds.
  KindAnswers answers() const;
  const char16_t* name() const { return readPointer<char16_t>(record_, typeHeader::name); }
  const void* ownerScope() const { return readPointer<void>(record_, typeHeader::ownerScope); }

  uint32_t functorCount() const;
  // Empty outside 0 .. functorCount() - 1 and for kinds without functors.
  std::optional<FunctorView> functorAt(uint32_t index) const;
  // The fact functor for a 1-based fact number of a fact database; raises
  // an internal error when the number is not one of the database's.
  FactFunctorView factFunctor(uint32_t factNumber) const;

  // Whether values are held through an address the collector must see.
  bool isPointerValue() const;
  // Whether a fact of the representation kind holds the value itself.
  bool isDirectFactValue(uint16_t representation) const;
  // Bytes of a value of the domain (the type library names type arguments).
  uint32_t sizeOfDomain(const TypeLibraryView& library) const;
  // Bytes a value takes as a field of an aligned structure.
  uint32_t alignedStructureArgumentSize(const TypeLibraryView& library) const;
  // Bytes of an inline field of count elements of this type.
  uint32_t sizeOfAlignedStructureInlinedArgument(uint32_t count) const;

 private:
  uint32_t sizeBy(Size rule, const TypeLibraryView& library) const;
  uint32_t largestFunctorTerm() const;
  uint32_t alternativeZeroTerm() const;
  FunctorTable functorTable() const { return answers().functors; }

  const void* record_;
};

class TypeLibraryView {
 public:
  explicit TypeLibraryView(const typeLibrary* library) : record_(library) {}
  const typeLibrary* address() const { return static_cast<const typeLibrary*>(record_); }
  TypeDescriptorView descriptor() const { return TypeDescriptorView(readPointer<void>(record_, typeLibraryFields::descriptor)); }
  // The n-th type argument (no bounds check, as the libraries have none).
  TypeLibraryView argument(uint32_t n) const {
    return TypeLibraryView(readPointer<typeLibrary>(record_, typeLibraryFields::arguments + n * wordSize));
  }

 private:
  const void* record_;
};

// The descriptor of the type an argument-library word names under the
// domain's type library: a static type library, a generic instance (its
// descriptor word), the domain itself or one of its type arguments.
TypeDescriptorView argumentDescriptor(Word argumentWord, const TypeLibraryView& domain);

// The name of a scope descriptor; null for a null scope.
const char16_t* scopeName(const void* scope);

}  // namespace ZRK::RunTime::descriptors

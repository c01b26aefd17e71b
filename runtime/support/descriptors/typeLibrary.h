// Type libraries: a type descriptor paired with the type libraries of its
// type arguments, the run-time type of a term and the first argument of
// every generic run-time service. Static ones lie in a module's image (at
// least four words); the run time builds others on the collected heap
// (memory-profile context 50) or, for a descriptor without arguments, on
// a service's stack (StackTypeLibrary).
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/descriptors/typeDescriptor.h"

namespace ZRK::RunTime {

class typeLibrary {
 public:
  typeLibrary() = delete;
  typeLibrary(const typeLibrary&) = delete;
  typeLibrary& operator=(const typeLibrary&) = delete;

  const descriptors::TypeLibraryMethods* methods() const {
    return descriptors::readPointer<descriptors::TypeLibraryMethods>(this, 0);
  }
  const typeDescriptor* descriptor() const {
    return descriptors::readPointer<typeDescriptor>(this, descriptors::typeLibraryFields::descriptor);
  }
  // The n-th type argument (no bounds check: callers stay below the
  // descriptor's type-parameter count).
  const typeLibrary* argument(uint32_t n) const {
    return descriptors::readPointer<typeLibrary>(this, descriptors::typeLibraryFields::arguments + n * descriptors::wordSize);
  }

  // The operations, through the method table.
  const char16_t* typeName() const { return methods()->typeName(this); }
  const char16_t* qualifiedTypeName() const { return methods()->qualifiedTypeName(this); }
  uint32_t typeKind() const { return methods()->typeKind(this); }
  uint32_t typeParameterCount() const { return methods()->typeParameterCount(this); }
  const typeLibrary* typeArgument(uint32_t n) const { return methods()->typeArgument(this, n); }
  compareResult compare(descriptors::Term a, descriptors::Term b) const { return methods()->compare(this, a, b); }
  descriptors::Presenter getPresenter() const { return methods()->getPresenter(this); }
};

namespace descriptors {

// A type library of a descriptor without type arguments, made where it is
// needed (its method table the plain class's).
struct StackTypeLibrary {
  explicit StackTypeLibrary(const typeDescriptor* descriptor);
  const typeLibrary* get() const { return reinterpret_cast<const typeLibrary*>(this); }

  const void* methods;
  const typeDescriptor* descriptor;
};

// The method table a type library of the descriptor takes: the functor
// class's when the descriptor has functors.
const TypeLibraryMethods* typeLibraryMethodsFor(const typeDescriptor* descriptor);

// The bytes of a type library built at run time with count arguments: a
// word each and two, at least three words (12 bytes in the 32-bit layout).
constexpr size_t typeLibraryBytes(uint32_t count) { return (count + 2 < 3 ? 3 : count + 2) * wordSize; }

// A new type library (collected heap, context 50) of the descriptor and
// count arguments, typeLibraryBytes(count) long.
typeLibrary* newTypeLibrary(const typeDescriptor* descriptor, uint32_t count);
void setTypeLibraryArgument(typeLibrary* library, uint32_t n, const typeLibrary* argument);

// The type library an argument-library word names under the domain's type
// library: low bits 0 a static type library; 1 a generic instance {D, one
// word}; 2 a generic instance {D, k words}, k = D's type-parameter count; 3
// the domain itself (the word 3) or its type argument (word >> 2) - 1.
// Instances are built anew on every call (context 50).
const typeLibrary* resolveGenericArgumentLibrary(const typeLibrary* domain, Word word);
inline const typeLibrary* resolveArgumentLibrary(const typeLibrary* domain, Word word) {
  if ((word & 3) == 0) return reinterpret_cast<const typeLibrary*>(word);
  if (word == 3) return domain;
  return resolveGenericArgumentLibrary(domain, word);
}

// Equal when both name the same descriptor and their first
// typeLibraryArgumentCount arguments are equal, recursively.
bool typeLibraryEquals(const typeLibrary* a, const typeLibrary* b);

// The type's name as the descriptor writes it (typeNameToTextStream), as
// a new string on the collected heap.
const char16_t* typeLibraryText(const typeLibrary* type);

}  // namespace descriptors
}  // namespace ZRK::RunTime

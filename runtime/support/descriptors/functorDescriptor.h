// Functor descriptors: one per alternative of a domain with functors (or per
// fact of a fact database): name, arity, how a term's block is laid out and
// where each argument's type comes from. Records of a module's image, seen
// only through their address, like type descriptors (typeDescriptor.h);
// the class is decided by the method table in word 0.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

class functorDescriptor {
 public:
  functorDescriptor() = delete;
  functorDescriptor(const functorDescriptor&) = delete;
  functorDescriptor& operator=(const functorDescriptor&) = delete;

  const descriptors::FunctorDescriptorMethods* methods() const {
    return descriptors::readPointer<descriptors::FunctorDescriptorMethods>(this, 0);
  }
  // Only for the classes other than the enumeration's.
  const descriptors::FunctorDescriptorExMethods* exMethods() const {
    return static_cast<const descriptors::FunctorDescriptorExMethods*>(methods());
  }

  // Fields every class but the enumeration's has.
  uint16_t arityField() const { return descriptors::readHalf(this, descriptors::functorFields::arity); }
  uint16_t pointerMapField() const { return descriptors::readHalf(this, descriptors::functorFields::pointerMap); }

  // The operations, through the method table (slot order in methodTables.h).
  const char16_t* functorName() const { return methods()->functorName(this); }
  uint32_t arity() const { return methods()->arity(this); }
  uint32_t functorNumber() const { return methods()->functorNumber(this); }
  uint32_t functorIndex() const { return methods()->functorIndex(this); }
  uint32_t termSize() const { return methods()->termSize(this); }
  const typeLibrary* getArgumentTypeLibrary(const typeLibrary* domain, uint32_t index) const {
    return methods()->getArgumentTypeLibrary(this, domain, index);
  }
  uint32_t argumentOffset(uint32_t index) const { return methods()->argumentOffset(this, index); }
  descriptors::Term getNthArgument(descriptors::Term term, const typeLibrary* domain, uint32_t index) const {
    return methods()->getNthArgument(this, term, domain, index);
  }
  void* allocateTerm(const typeLibrary* domain, bool fromArguments) const {
    return exMethods()->allocateTerm(this, domain, fromArguments);
  }
  compareResult compare(const typeLibrary* domain, const void* block1, const void* block2,
                        uint32_t typeParameterCount) const {
    return exMethods()->compare(this, domain, block1, block2, typeParameterCount);
  }
  bool keepsFunctorNumber() const { return exMethods()->keepsFunctorNumber(this); }
};

// The functor of a fact: its representation kind and its storage (the
// absolute address of a class fact's storage, the byte offset of an object
// fact's inside the object).
class factFunctorDescriptor : public functorDescriptor {
 public:
  uint16_t representation() const { return descriptors::readHalf(this, descriptors::functorFields::factRepresentation); }
  descriptors::Word storage() const { return descriptors::readWord(this, descriptors::functorFields::factStorage); }
};

namespace descriptors {

// The pointer map of a new term's block: the descriptor's map field, or,
// from the arguments, a bit for each argument whose type's values are
// addresses (bit i for the argument at word i of the block); an argument
// beyond word 9 makes it the map field after all. 0 means no pointers,
// 0xFFFF any word.
Word termPointerMap(const functorDescriptor* functor, const typeLibrary* domain, bool fromArguments);

// A new block for a term of the functor that a reader fills: allocated as
// allocateTerm does (the map worked out from the arguments when the domain
// is generic), with the functor number (compound and fact functors) or its
// table index (packed functors that keep it) in word 0.
uint8_t* newTermBlock(const functorDescriptor* functor, const typeLibrary* domain, uint32_t typeParameterCount);
// The term of a filled block: its address, with the functor's tag in the
// low two bits for packed terms.
Term termOfBlock(const functorDescriptor* functor, const typeLibrary* domain, const void* block);
// The value of the packed constant at a functor table index.
Term packedConstant(const typeDescriptor* domain, uint32_t index);

}  // namespace descriptors
}  // namespace ZRK::RunTime

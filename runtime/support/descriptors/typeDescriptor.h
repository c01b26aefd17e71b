// Type descriptors: the records that describe a domain at run time.
//
// A descriptor lives in a module's image (or in a block made by the
// descriptor builder) and is never constructed or copied by C++: the run
// time sees it only through its address. The class reads the record's
// fields byte-wise (descriptorLayout.h) and calls its operations through
// the method table in word 0, which decides the descriptor's class.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/descriptorLayout.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

class typeDescriptor {
 public:
  typeDescriptor() = delete;
  typeDescriptor(const typeDescriptor&) = delete;
  typeDescriptor& operator=(const typeDescriptor&) = delete;

  const descriptors::TypeDescriptorMethods* methods() const {
    return descriptors::readPointer<descriptors::TypeDescriptorMethods>(this, descriptors::typeHeader::methodTable);
  }

  // The header's fields.
  uint32_t kindField() const { return static_cast<uint32_t>(descriptors::readWord(this, descriptors::typeHeader::kind)); }
  const char16_t* nameField() const { return descriptors::readPointer<char16_t>(this, descriptors::typeHeader::name); }
  const scopeDescriptor* scopeField() const {
    return descriptors::readPointer<scopeDescriptor>(this, descriptors::typeHeader::ownerScope);
  }
  descriptors::Word presenterField() const { return descriptors::readWord(this, descriptors::typeHeader::presenter); }

  // Fields of the kinds' tails, each read only for its kinds.
  uint32_t numericSize() const { return static_cast<uint32_t>(descriptors::readWord(this, descriptors::typeFields::numericSize)); }
  bool binaryIsAtomic() const { return descriptors::readWord(this, descriptors::typeFields::binaryAtomic) == 2; }
  uint32_t parameterCountField() const { return descriptors::read32(this, descriptors::typeFields::parameterCount); }
  uint16_t packedConstantCount() const { return descriptors::readHalf(this, descriptors::typeFields::packedConstantCount); }
  uint16_t packedFunctorCount() const { return descriptors::readHalf(this, descriptors::typeFields::packedFunctorCount); }
  uint32_t inlineElementCount() const { return descriptors::read32(this, descriptors::typeFields::inlineElementCount); }
  uint32_t predicateDetails() const { return descriptors::read32(this, descriptors::typeFields::predicateDetails); }
  const scopeDescriptor* interfaceScope() const {
    return descriptors::readPointer<scopeDescriptor>(this, descriptors::typeFields::interfaceScope);
  }
  uint16_t unionCount() const { return descriptors::readHalf(this, descriptors::typeFields::unionCount); }
  uint16_t unionPointerMap() const { return descriptors::readHalf(this, descriptors::typeFields::unionMap); }
  const typeDescriptor* unionAlternative(uint32_t i) const {
    return descriptors::readPointer<typeDescriptor>(this, descriptors::typeFields::unionTable + i * descriptors::wordSize);
  }

  // The operations, through the method table (slot order in methodTables.h).
  uint32_t typeKind() const { return methods()->typeKind(this); }
  const char16_t* typeName() const { return methods()->typeName(this); }
  const scopeDescriptor* ownerScope() const { return methods()->ownerScope(this); }
  compareResult compare(const typeLibrary* type, descriptors::Term a, descriptors::Term b) const {
    return methods()->compare(this, type, a, b);
  }
  descriptors::Presenter getPresenter() const { return methods()->getPresenter(this); }
  uint32_t functorCount() const { return methods()->functorCount(this); }
  uint32_t typeParameterCount() const { return methods()->typeParameterCount(this); }
  const functorDescriptor* functorOfTerm(descriptors::Term term) const { return methods()->functorOfTerm(this, term); }
  const functorDescriptor* functorAt(uint32_t index) const { return methods()->functorAt(this, index); }
  uint32_t ownFunctorCount() const { return methods()->ownFunctorCount(this); }
  uint32_t typeLibraryArgumentCount() const { return methods()->typeLibraryArgumentCount(this); }
  uint32_t alignedStructureArgumentSize(const typeLibrary* type) const {
    return methods()->alignedStructureArgumentSize(this, type);
  }
  uint32_t getSizeOfAlignedStructureInlinedArgument(uint32_t count) const {
    return methods()->getSizeOfAlignedStructureInlinedArgument(this, count);
  }
  const typeDescriptor* asInline() const { return methods()->asInline(this); }
  bool isPointerValue() const { return methods()->isPointerValue(this); }
  bool isPointerValueArg(descriptors::Term value) const { return methods()->isPointerValueArg(this, value); }
  void typeNameToTextStream(ROutputStreamImpl* stream, const typeLibrary* type) const {
    methods()->typeNameToTextStream(this, stream, type);
  }
  bool isDirectFactValue(uint32_t representation) const { return methods()->isDirectFactValue(this, representation); }
  bool isAlternative(const typeDescriptor* other) const { return methods()->isAlternative(this, other); }
  const numericTypeDescriptor_internal* asNumeric() const { return methods()->asNumeric(this); }
  bool isAny() const { return methods()->isAny(this); }
  uint32_t sizeOfDomain(const typeLibrary* type) const { return methods()->sizeOfDomain(this, type); }
  uint32_t sizeOfTerm(const typeLibrary* type, descriptors::Term term) const {
    return methods()->sizeOfTerm(this, type, term);
  }
  compareResult compareInline(const void* a, const void* b, uint32_t count) const {
    return methods()->compareInline(this, a, b, count);
  }
  bool isSomeType() const { return methods()->isSomeType(this); }
  descriptors::Presenter defaultPresenter() const { return methods()->defaultPresenter(this); }
  bool hasFunctors() const { return methods()->hasFunctors(this); }
};

// The numeric classes (kinds 7, 8 and 9): size, bounds and the four
// operations they add.
class numericTypeDescriptor_internal : public typeDescriptor {
 public:
  const descriptors::NumericTypeDescriptorMethods* numericMethods() const {
    return static_cast<const descriptors::NumericTypeDescriptorMethods*>(methods());
  }
  bool isSigned() const { return numericMethods()->isSigned(this); }
  bool isUnsigned() const { return numericMethods()->isUnsigned(this); }
  bool numericConvert_from64(const numericTypeDescriptor_internal* target, uint64_t value, void* out, bool raise) const {
    return numericMethods()->numericConvert_from64(this, target, value, out, raise);
  }
  bool numericConvert_from32(const numericTypeDescriptor_internal* target, uint32_t value, void* out, bool raise) const {
    return numericMethods()->numericConvert_from32(this, target, value, out, raise);
  }
};

}  // namespace ZRK::RunTime

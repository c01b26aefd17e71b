// The six functor-descriptor classes. The five classes other than the
// enumeration's share their routines, parameterised by the offset of their
// argument-library words and by how their terms' blocks are laid out.
#include "runtime/support/descriptors/functorDescriptor.h"

#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/alignedFields.h"
#include "runtime/support/descriptors/descriptorClasses.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/typeDescriptorBase.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/binary/binaryForms.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/text/textReaders.h"
#include "runtime/support/text/textWriters.h"

namespace ZRK::RunTime::descriptors {
namespace {

constexpr unsigned heapExhaustedError = 206;
// Computed maps name words 0 to 9; a pointer beyond falls back to the
// descriptor's map (typed allocation caches descriptors below 1024).
constexpr uint32_t lastMappedWord = 9;

const char16_t* ZRK_STDCALL functorName(const functorDescriptor* self) {
  return readPointer<char16_t>(self, functorFields::name);
}
uint32_t ZRK_STDCALL arityField(const functorDescriptor* self) { return self->arityField(); }
uint32_t ZRK_STDCALL zero(const functorDescriptor*) { return 0; }
uint32_t ZRK_STDCALL zeroOffset(const functorDescriptor*, uint32_t) { return 0; }

Word argumentWordAt(const functorDescriptor* self, size_t first, uint32_t index) {
  return readWord(self, first + index * wordSize);
}

Word wordAt(const void* block, size_t offset) { return readWord(block, offset); }

// The routines of the classes with argument-library words from offset
// First on.
template <size_t First>
const typeLibrary* ZRK_STDCALL argumentTypeLibrary(const functorDescriptor* self, const typeLibrary* domain,
                                                    uint32_t index) {
  return resolveArgumentLibrary(domain, argumentWordAt(self, First, index));
}

// Word at argumentOffset in the term's block (compound, structure, fact).
Term ZRK_STDCALL argumentWordOfBlock(const functorDescriptor* self, Term term, const typeLibrary*, uint32_t index) {
  return wordAt(reinterpret_cast<const void*>(term), self->argumentOffset(index));
}

// Compares the arguments of two blocks in order, each through its type.
compareResult ZRK_STDCALL compareArguments(const functorDescriptor* self, const typeLibrary* domain,
                                           const void* block1, const void* block2, uint32_t) {
  for (uint32_t i = 0, n = self->arity(); i < n; ++i) {
    size_t offset = self->argumentOffset(i);
    compareResult r = self->getArgumentTypeLibrary(domain, i)->compare(wordAt(block1, offset), wordAt(block2, offset));
    if (r != compareResult::equal) return r;
  }
  return compareResult::equal;
}

// The block of a term of the functor under the domain's type library,
// typed by termPointerMap.
void* ZRK_STDCALL allocateTerm(const functorDescriptor* self, const typeLibrary* domain, bool fromArguments) {
  uint32_t size = self->termSize();
  Word map = termPointerMap(self, domain, fromArguments);
  auto key = reinterpret_cast<uintptr_t>(domain->descriptor());
  void* block;
  if (map == 0) {
    block = ZRK::Kernel::AllocAtomicHeapWithContext(size, ZRK::Kernel::context::term, key);
    std::memset(block, 0, size);
  } else if (map == 0xFFFF) {
    block = ZRK::Kernel::AllocHeapWithContext(size, ZRK::Kernel::context::term, key);
  } else {
    block = ZRK::Kernel::AllocHeapWCTS(map, size, ZRK::Kernel::context::term, key);
    if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {size, size});
  }
  return block;
}

bool ZRK_STDCALL yes(const functorDescriptor*) { return true; }
bool ZRK_STDCALL no(const functorDescriptor*) { return false; }

// The slots every class shares (0, 1, 8 to 13), then the extended ones.
constexpr FunctorDescriptorMethods functorBase{
    functorName,
    arityField,
    zero,
    zero,
    zero,
    nullptr,
    nullptr,
    nullptr,
    text::compoundFunctorText,
    text::functorFromText,
    text::noFunctorInlineFromText,
    binary::noFunctorInlineFromBinary,
    binary::functorBinary,
    binary::functorFromBinary,
};

constexpr FunctorDescriptorExMethods extended(const FunctorDescriptorMethods& base) {
  FunctorDescriptorExMethods m{};
  static_cast<FunctorDescriptorMethods&>(m) = base;
  m.allocateTerm = allocateTerm;
  m.compare = compareArguments;
  m.imageMeasure = image::measureBlock;
  m.imageEmit = image::emitBlock;
  m.imageBlockLength = image::blockLength;
  m.imageRead = image::readBlock;
  m.keepsFunctorNumber = no;
  return m;
}

// Compound: {functor number, arguments}; number = index + 1.
uint32_t ZRK_STDCALL compoundIndex(const functorDescriptor* self) { return readHalf(self, functorFields::compoundIndex); }
uint32_t ZRK_STDCALL compoundNumber(const functorDescriptor* self) { return compoundIndex(self) + 1; }
uint32_t ZRK_STDCALL numberedTermSize(const functorDescriptor* self) {
  return static_cast<uint32_t>(wordSize * (self->arityField() + 1));
}
uint32_t ZRK_STDCALL numberedOffset(const functorDescriptor*, uint32_t index) {
  return static_cast<uint32_t>(wordSize * (index + 1));
}

// Fact: as compound, the index from the fact's own field.
uint32_t ZRK_STDCALL factIndex(const functorDescriptor* self) { return readHalf(self, functorFields::factIndex); }
uint32_t ZRK_STDCALL factNumber(const functorDescriptor* self) { return factIndex(self) + 1; }

// Structure: the arguments alone.
uint32_t ZRK_STDCALL structureTermSize(const functorDescriptor* self) {
  return static_cast<uint32_t>(wordSize * self->arityField());
}
uint32_t ZRK_STDCALL structureOffset(const functorDescriptor*, uint32_t index) {
  return static_cast<uint32_t>(wordSize * index);
}

// Aligned structure: offsets and size from the offset table.
uint16_t offsetTableEntry(const functorDescriptor* self, uint32_t index) {
  return readHalf(readPointer<void>(self, functorFields::alignedOffsetTable), index * 2);
}
uint32_t ZRK_STDCALL alignedTermSize(const functorDescriptor* self) { return offsetTableEntry(self, self->arityField()); }
uint32_t ZRK_STDCALL alignedOffset(const functorDescriptor* self, uint32_t index) { return offsetTableEntry(self, index); }

Term ZRK_STDCALL alignedArgument(const functorDescriptor* self, Term term, const typeLibrary* domain, uint32_t index) {
  bool generic = domain->descriptor()->typeParameterCount() > 0;
  return alignedFieldTerm(reinterpret_cast<const uint8_t*>(term) + offsetTableEntry(self, index),
                          self->getArgumentTypeLibrary(domain, index), generic);
}

compareResult ZRK_STDCALL compareAlignedFields(const functorDescriptor* self, const typeLibrary* domain,
                                               const void* block1, const void* block2, uint32_t typeParameterCount) {
  for (uint32_t i = 0, n = self->arity(); i < n; ++i) {
    const typeLibrary* field = self->getArgumentTypeLibrary(domain, i);
    uint16_t offset = offsetTableEntry(self, i);
    Term a = alignedFieldTerm(static_cast<const uint8_t*>(block1) + offset, field, typeParameterCount > 0);
    Term b = alignedFieldTerm(static_cast<const uint8_t*>(block2) + offset, field, typeParameterCount > 0);
    compareResult r = field->compare(a, b);
    if (r != compareResult::equal) return r;
  }
  return compareResult::equal;
}

// Packed: constants are the term itself; other terms are blocks, with the
// functor's table index as word 0 when the tag word's bit 15 says so.
bool indexKept(const functorDescriptor* self) { return readHalf(self, functorFields::packedTagWord) & indexKeptInBlock; }
uint32_t ZRK_STDCALL packedIndex(const functorDescriptor* self) { return readHalf(self, functorFields::packedIndex); }
uint32_t ZRK_STDCALL packedNumber(const functorDescriptor* self) { return readHalf(self, functorFields::packedNumber); }
uint32_t ZRK_STDCALL packedTermSize(const functorDescriptor* self) {
  uint32_t arity = self->arityField();
  if (arity == 0) return static_cast<uint32_t>(wordSize);
  return static_cast<uint32_t>(wordSize * (arity + (indexKept(self) ? 1 : 0)));
}
uint32_t ZRK_STDCALL packedOffset(const functorDescriptor* self, uint32_t index) {
  if (self->arityField() == 0) return 0;
  return static_cast<uint32_t>(wordSize * (index + (indexKept(self) ? 1 : 0)));
}
Term ZRK_STDCALL packedArgument(const functorDescriptor* self, Term term, const typeLibrary*, uint32_t index) {
  if (self->arityField() == 0) return term;
  return wordAt(reinterpret_cast<const void*>(term & ~Term{3}), packedOffset(self, index));
}
bool ZRK_STDCALL packedKeepsNumber(const functorDescriptor* self) { return indexKept(self); }

// Enumeration: the value is all there is.
uint32_t ZRK_STDCALL enumerationValue(const functorDescriptor* self) { return readHalf(self, functorFields::enumerationValue); }
uint32_t ZRK_STDCALL enumerationNumber(const functorDescriptor* self) { return enumerationValue(self) + 1; }
uint32_t ZRK_STDCALL enumerationTermSize(const functorDescriptor*) { return static_cast<uint32_t>(wordSize); }
const typeLibrary* ZRK_STDCALL enumerationArgumentTypeLibrary(const functorDescriptor*, const typeLibrary*, uint32_t) {
  notOverloadedFunctor("ZRK::RunTime::functorDescriptor::getArgumentTypeLibrary");
}
Term ZRK_STDCALL enumerationArgument(const functorDescriptor*, Term, const typeLibrary*, uint32_t) {
  notOverloadedFunctor("ZRK::RunTime::functorDescriptor::getNthArgument");
}

}  // namespace

Word termPointerMap(const functorDescriptor* functor, const typeLibrary* domain, bool fromArguments) {
  if (!fromArguments) return functor->pointerMapField();
  Word map = 0;
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i) {
    if (!functor->getArgumentTypeLibrary(domain, i)->descriptor()->isPointerValue()) continue;
    auto bit = static_cast<uint32_t>(functor->argumentOffset(i) / wordSize);
    if (bit > lastMappedWord) return functor->pointerMapField();
    map |= Word{1} << bit;
  }
  return map;
}

uint8_t* newTermBlock(const functorDescriptor* functor, const typeLibrary* domain, uint32_t typeParameterCount) {
  auto* block = static_cast<uint8_t*>(functor->allocateTerm(domain, typeParameterCount > 0));
  bool packed = static_cast<TypeKind>(domain->descriptor()->kindField()) == TypeKind::packedCompoundType;
  if (functor->keepsFunctorNumber())
    writeField<Word>(block, 0, packed ? functor->functorIndex() : functor->functorNumber());
  return block;
}

Term termOfBlock(const functorDescriptor* functor, const typeLibrary* domain, const void* block) {
  bool packed = static_cast<TypeKind>(domain->descriptor()->kindField()) == TypeKind::packedCompoundType;
  Term tag = packed ? readHalf(functor, functorFields::packedTagWord) & 3 : 0;
  return reinterpret_cast<Term>(block) + tag;
}

Term packedConstant(const typeDescriptor* domain, uint32_t index) { return index - domain->packedFunctorCount() + 1; }

constinit const FunctorDescriptorExMethods compoundFunctorDescriptorMethods = derived(extended(functorBase), [](auto& m) {
  m.functorNumber = compoundNumber;
  m.functorIndex = compoundIndex;
  m.termSize = numberedTermSize;
  m.getArgumentTypeLibrary = argumentTypeLibrary<functorFields::compoundArguments>;
  m.argumentOffset = numberedOffset;
  m.getNthArgument = argumentWordOfBlock;
  m.keepsFunctorNumber = yes;
});

constinit const FunctorDescriptorExMethods factFunctorDescriptorMethods = derived(extended(functorBase), [](auto& m) {
  m.functorNumber = factNumber;
  m.functorIndex = factIndex;
  m.termSize = numberedTermSize;
  m.getArgumentTypeLibrary = argumentTypeLibrary<functorFields::factArguments>;
  m.argumentOffset = numberedOffset;
  m.getNthArgument = argumentWordOfBlock;
  m.keepsFunctorNumber = yes;
});

constinit const FunctorDescriptorExMethods functorlessFunctorDescriptorMethods =
    derived(extended(functorBase), [](auto& m) {
      m.termSize = structureTermSize;
      m.functorToTextStream = text::structureFunctorText;
      m.textStream2inline = text::structureInlineFromText;
      m.binaryStream2inline = binary::structureInlineFromBinary;
      m.getArgumentTypeLibrary = argumentTypeLibrary<functorFields::structureArguments>;
      m.argumentOffset = structureOffset;
      m.getNthArgument = argumentWordOfBlock;
    });

constinit const FunctorDescriptorExMethods alignedFunctorlessFunctorDescriptorMethods =
    derived(extended(functorBase), [](auto& m) {
      m.termSize = alignedTermSize;
      m.functorToTextStream = text::structureFunctorText;
      m.textStream2inline = text::structureInlineFromText;
      m.binaryStream2inline = binary::structureInlineFromBinary;
      m.toBinaryStream = binary::alignedFunctorBinary;
      m.getArgumentTypeLibrary = argumentTypeLibrary<functorFields::alignedArguments>;
      m.argumentOffset = alignedOffset;
      m.getNthArgument = alignedArgument;
      m.compare = compareAlignedFields;
    });

constinit const FunctorDescriptorExMethods packedCompoundFunctorDescriptorMethods =
    derived(extended(functorBase), [](auto& m) {
      m.functorNumber = packedNumber;
      m.functorIndex = packedIndex;
      m.termSize = packedTermSize;
      m.getArgumentTypeLibrary = argumentTypeLibrary<functorFields::packedArguments>;
      m.argumentOffset = packedOffset;
      m.getNthArgument = packedArgument;
      m.keepsFunctorNumber = packedKeepsNumber;
    });

constinit const FunctorDescriptorMethods enumericFunctorDescriptorMethods = derived(functorBase, [](auto& m) {
  m.arity = zero;
  m.functorNumber = enumerationNumber;
  m.functorIndex = enumerationValue;
  m.termSize = enumerationTermSize;
  m.functorToTextStream = text::enumerationFunctorText;
  m.argumentsFromTextStream = text::noFunctorFromText;
  m.toBinaryStream = binary::noFunctorBinary;
  m.fromBinaryStream = binary::noFunctorFromBinary;
  m.getArgumentTypeLibrary = enumerationArgumentTypeLibrary;
  m.argumentOffset = zeroOffset;
  m.getNthArgument = enumerationArgument;
});

}  // namespace ZRK::RunTime::descriptors

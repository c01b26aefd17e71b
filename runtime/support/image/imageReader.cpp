// Reading the older image (imageForm.h). Every read is checked against
// the image: a value must lie wholly inside it, an offset must point past
// the block that holds it (blocks are read strictly forwards, so no cycle
// can be followed), and nesting stops at maximalNesting.
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/descriptors/alignedFields.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/image/imageLayout.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/inputStream.h"

namespace ZRK::RunTime {
namespace image {
namespace {

using descriptors::readField;
using descriptors::TypeKind;
using descriptors::Word;
using descriptors::wordSize;
using descriptors::writeField;

constexpr uint32_t constantBit = 0x80000000u;
constexpr unsigned invalidBinaryError = 304;

TypeKind kindOf(const typeDescriptor* d) { return static_cast<TypeKind>(d->kindField()); }

// The root type, for messages.
struct Image {
  ImageReader reader;
  const typeLibrary* root;
};

[[noreturn]] void invalid(const ImageReader* r, const typeLibrary* type) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), invalidBinaryError,
                                      {descriptors::qualifiedTypeName(type->descriptor()),
                                       input::bytesExcerpt(r->data, r->size)});
}

// n bytes at position must lie inside the image.
void need(const ImageReader* r, const typeLibrary* type, uint32_t position, uint32_t n) {
  if (position >= r->size || n > r->size - position) invalid(r, type);
}

uint32_t word32(const ImageReader* r, const typeLibrary* type, uint32_t position) {
  need(r, type, position, 4);
  return readField<uint32_t>(r->data, position);
}

// The length in units of a text at position up to its terminator inside
// the image.
uint32_t terminated(const ImageReader* r, const typeLibrary* type, uint32_t position, uint32_t unit) {
  need(r, type, position, unit);
  for (uint32_t at = position; at + unit <= r->size; at += unit)
    if (r->data[at] == 0 && (unit == 1 || r->data[at + 1] == 0)) return (at - position) / unit;
  invalid(r, type);
}

// The functor of a packed domain at a declaration position.
uint32_t packedIndexOf(const ImageReader* r, const typeLibrary* type, uint32_t position) {
  const typeDescriptor* d = type->descriptor();
  for (uint32_t i = 0, n = d->functorCount(); i < n; ++i)
    if (d->functorAt(i)->functorNumber() == position) return i;
  invalid(r, type);
}

// A value stored in place, range-checked.
Term inPlace(const ImageReader* r, const typeLibrary* type, uint32_t place) {
  const typeDescriptor* d = type->descriptor();
  uint32_t size = placeSize(d);
  need(r, type, place, size);
  const uint8_t* at = r->data + place;
  Term term = 0;
  switch (kindOf(d)) {
    case TypeKind::characterType:
      return readField<uint16_t>(at, 0);
    case TypeKind::signedIntegralType:
    case TypeKind::unsignedIntegralType: {
      uint64_t pattern = 0;
      std::memcpy(&pattern, at, size);
      if (kindOf(d) == TypeKind::signedIntegralType && size < 8 && (pattern >> (8 * size - 1)) & 1)
        pattern |= ~uint64_t{0} << (8 * size);
      descriptors::integerTermOf(d, pattern, true, &term);
      return term;
    }
    case TypeKind::floatType:
      descriptors::realTermOf(d, size == 8 ? readField<double>(at, 0) : readField<float>(at, 0), true, &term);
      return term;
    default:
      return readField<Word>(at, 0);
  }
}

Term readTerm(ImageReader* r, const typeLibrary* type, uint32_t position);

// The argument at place of a block ending at blockEnd: in place, a packed
// constant, or the term whose block an offset past blockEnd points to.
// Answers true (with the target in offset) when the argument is a block
// still to be read.
bool readArgument(ImageReader* r, const typeLibrary* type, uint32_t place, uint32_t blockEnd, Term* value,
                  uint32_t* offset) {
  const typeDescriptor* d = type->descriptor();
  switch (argumentForm(d)) {
    case ArgumentForm::inPlace:
      *value = inPlace(r, type, place);
      return false;
    case ArgumentForm::none:
      descriptors::unsupportedTypeDescriptor(d->kindField());
    case ArgumentForm::packedWord: {
      uint32_t word = word32(r, type, place);
      bool list = descriptors::isListDomain(d);
      if ((word & constantBit) != 0 || (list && (word == 1 || word == 2))) {
        uint32_t index = packedIndexOf(r, type, word & ~constantBit);
        if (d->functorAt(index)->arity() != 0) invalid(r, type);
        *value = descriptors::packedConstant(d, index);
        return false;
      }
      break;
    }
    case ArgumentForm::ownBlock:
      break;
  }
  uint32_t target = word32(r, type, place);
  uint32_t minimum = blockEnd + (kindOf(d) == TypeKind::binaryType ? 4 : 0);
  if (target < minimum || target >= r->size) invalid(r, type);
  *offset = target;
  return true;
}

// A functor block at start; the last argument, when it is a block, is
// left to the caller's loop (its slot and offset answered).
Term readFunctorBlock(ImageReader* r, const functorDescriptor* functor, const typeLibrary* domain, uint32_t start,
                      Term** lastSlot, const typeLibrary** lastType, uint32_t* lastOffset) {
  const typeDescriptor* d = domain->descriptor();
  uint32_t length = functorBlockLength(functor, domain);
  need(r, domain, start, length == 0 ? 0 : 1);
  uint32_t blockEnd = start + length;
  uint32_t typeParameters = d->typeParameterCount();
  uint8_t* block = descriptors::newTermBlock(functor, domain, typeParameters);
  bool aligned = kindOf(d) == TypeKind::alignedFunctorlessType;
  uint32_t c = hasFunctorWord(d) ? 4 : 0;
  *lastSlot = nullptr;
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i) {
    const typeLibrary* type = functor->getArgumentTypeLibrary(domain, i);
    const typeDescriptor* a = type->descriptor();
    uint32_t size = placeSize(a);
    uint32_t position = argumentPosition(c, size);
    c = position + size;
    Term value = 0;
    uint32_t offset = 0;
    bool isBlock = readArgument(r, type, start + position, blockEnd, &value, &offset);
    uint8_t* slot = block + functor->argumentOffset(i);
    if (isBlock && i + 1 == n && !aligned) {
      *lastSlot = reinterpret_cast<Term*>(slot);
      *lastType = type;
      *lastOffset = offset;
      break;
    }
    if (isBlock) value = readTerm(r, type, offset);
    if (aligned)
      descriptors::storeAlignedField(slot, type, value, typeParameters > 0);
    else
      writeField<Term>(slot, 0, value);
  }
  return descriptors::termOfBlock(functor, domain, block);
}

Term readLeaf(ImageReader* r, const typeLibrary* type, uint32_t position) {
  const typeDescriptor* d = type->descriptor();
  switch (kindOf(d)) {
    case TypeKind::stringType:
    case TypeKind::symbolType: {
      uint32_t length = terminated(r, type, position, 2);
      char16_t* text = ZRK::Kernel::AllocHeapString(length);
      std::memcpy(text, r->data + position, 2 * length);
      if (kindOf(d) == TypeKind::symbolType) return reinterpret_cast<Term>(InsertSymbol(text));
      return reinterpret_cast<Term>(text);
    }
    case TypeKind::string8Type: {
      uint32_t length = terminated(r, type, position, 1);
      auto* text = static_cast<char*>(ZRK::Kernel::AllocAtomicHeap(length + 1));
      std::memcpy(text, r->data + position, length + 1);
      return reinterpret_cast<Term>(text);
    }
    case TypeKind::binaryType: {
      if (position < 4) invalid(r, type);
      uint32_t sizeWord = word32(r, type, position - 4);
      if (sizeWord < 4) invalid(r, type);
      uint32_t count = sizeWord - 4;
      if (count > 0) need(r, type, position, count);
      ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(count, d->binaryIsAtomic());
      if (count > 0) std::memcpy(binary, r->data + position, count);
      return reinterpret_cast<Term>(binary);
    }
    case TypeKind::enumericType:
      return word32(r, type, position);
    case TypeKind::zarnikArrowType:
    case TypeKind::factDbType: {
      need(r, type, position, 2 * wordSize);
      void* block = ZRK::Kernel::AllocHeap(2 * wordSize);
      std::memcpy(block, r->data + position, 2 * wordSize);
      return reinterpret_cast<Term>(block);
    }
    default:
      descriptors::unsupportedTypeDescriptor(d->kindField());
  }
}

Term readTerm(ImageReader* r, const typeLibrary* type, uint32_t position) {
  if (r->depth >= maximalNesting) invalid(r, type);
  ++r->depth;
  Term result = 0;
  Term* slot = &result;
  // Terms nested through their last argument are read in a loop.
  for (;;) {
    const typeDescriptor* d = type->descriptor();
    const functorDescriptor* functor = nullptr;
    switch (kindOf(d)) {
      case TypeKind::compoundType: {
        uint32_t number = word32(r, type, position);
        functor = number == 0 ? nullptr : d->functorAt(number - 1);
        if (functor == nullptr) invalid(r, type);
        break;
      }
      case TypeKind::packedCompoundType: {
        uint32_t index = packedIndexOf(r, type, word32(r, type, position) & ~constantBit);
        functor = d->functorAt(index);
        if (functor->arity() == 0) {
          *slot = descriptors::packedConstant(d, index);
          --r->depth;
          return result;
        }
        break;
      }
      case TypeKind::functorlessType:
      case TypeKind::alignedFunctorlessType:
        functor = d->functorAt(0);
        break;
      case TypeKind::functorlessUnionType:
      case TypeKind::anyType:
      case TypeKind::classFactsDatabaseType:
      case TypeKind::objectFactsDatabaseType:
      case TypeKind::inlineType:
        descriptors::unsupportedTypeDescriptor(d->kindField());
      default:
        *slot = readLeaf(r, type, position);
        --r->depth;
        return result;
    }
    Term* lastSlot;
    const typeLibrary* lastType;
    uint32_t lastOffset;
    *slot = readFunctorBlock(r, functor, type, position, &lastSlot, &lastType, &lastOffset);
    if (lastSlot == nullptr) break;
    slot = lastSlot;
    type = lastType;
    position = lastOffset;
  }
  --r->depth;
  return result;
}

}  // namespace

Term read(const typeDescriptor*, ImageReader* reader, const typeLibrary* type, uint32_t position) {
  return readTerm(reader, type, position);
}

Term readBlock(const functorDescriptor* self, ImageReader* reader, const typeLibrary* domain, uint32_t position) {
  Term* lastSlot;
  const typeLibrary* lastType;
  uint32_t lastOffset;
  Term term = readFunctorBlock(reader, self, domain, position, &lastSlot, &lastType, &lastOffset);
  if (lastSlot != nullptr) *lastSlot = readTerm(reader, lastType, lastOffset);
  return term;
}

}  // namespace image

namespace {
constexpr uintptr_t fromBinaryContext = 8;
}  // namespace

descriptors::Term binary6xToTerm(const typeLibrary* type, const unsigned char* binary) {
  const typeDescriptor* d = type->descriptor();
  if (!d->methods()->imageReaderUsesImage(d)) return binaryToTerm(type, binary);
  auto kind = static_cast<descriptors::TypeKind>(d->kindField());
  if (kind == descriptors::TypeKind::functorlessUnionType || kind == descriptors::TypeKind::inlineType)
    descriptors::unsupportedTypeDescriptor(d->kindField());
  auto count = static_cast<uint32_t>(ZRK::Kernel::binaryByteCount(binary));
  image::ImageReader reader{binary, count, 0};
  // The table: its count in the last word, its entries before it.
  if (count < 4) image::invalid(&reader, type);
  uint32_t entries = descriptors::readField<uint32_t>(binary, count - 4);
  if (entries > (count - 4) / 4) image::invalid(&reader, type);
  reader.size = count - 4 - 4 * entries;
  // A packed root of one word is a constant.
  if (kind == descriptors::TypeKind::packedCompoundType && reader.size == 4) {
    uint32_t word = descriptors::readField<uint32_t>(binary, 0);
    uint32_t index = image::packedIndexOf(&reader, type, word & ~image::constantBit);
    if (d->functorAt(index)->arity() != 0) image::invalid(&reader, type);
    return descriptors::packedConstant(d, index);
  }
  return d->methods()->imageRead(d, &reader, type, 0);
}

void* binary6x2Term(const typeLibrary* type, const unsigned char* binary) {
  return reinterpret_cast<void*>(
      ZRK::Kernel::inProfileContext(fromBinaryContext, 0, [&] { return binary6xToTerm(type, binary); }));
}

}  // namespace ZRK::RunTime

// Writing the older image (imageForm.h): one routine serves both passes;
// while measuring nothing is stored, but every position and offset is
// counted as when writing.
#include <cstring>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/memoryProfile.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/image/imageForm.h"
#include "runtime/support/image/imageLayout.h"

namespace ZRK::RunTime {
namespace image {
namespace {

using descriptors::TypeKind;
using descriptors::wordSize;

constexpr uint32_t constantBit = 0x80000000u;

TypeKind kindOf(const typeDescriptor* d) { return static_cast<TypeKind>(d->kindField()); }

void put(ImageWriter* w, uint32_t position, const void* bytes, size_t n) {
  if (w->data != nullptr && n > 0) std::memcpy(w->data + position, bytes, n);
}
void put32(ImageWriter* w, uint32_t position, uint32_t value) { put(w, position, &value, 4); }

// An offset at place to a block starting at target, recorded in the table.
void putOffset(ImageWriter* w, uint32_t place, uint32_t target) {
  put32(w, place, target);
  if (w->data != nullptr) put32(w, w->tableStart + 4 * w->offsets, place);
  ++w->offsets;
}

// A leaf block of n bytes at the next 4-aligned position.
void leafBlock(ImageWriter* w, const void* bytes, size_t n) {
  uint32_t start = alignedTo4(w->end);
  put(w, start, bytes, n);
  w->end = start + static_cast<uint32_t>(n);
}

// The word a packed constant stands as: its declaration position, with
// bit 31 unless the domain is a list.
uint32_t constantWord(const typeDescriptor* domain, Term value) {
  const functorDescriptor* functor = domain->functorOfTerm(value);
  uint32_t position = functor ? functor->functorNumber() : 0;
  return descriptors::isListDomain(domain) ? position : position | constantBit;
}

// An argument value in its place, at its own width.
void putInPlace(ImageWriter* w, uint32_t place, const typeDescriptor* d, Term value) {
  uint32_t size = placeSize(d);
  if (size == 8 && kindOf(d) != TypeKind::pointerType && kindOf(d) != TypeKind::handleType &&
      kindOf(d) != TypeKind::othersArrowType && kindOf(d) != TypeKind::interfaceType)
    put(w, place, reinterpret_cast<const void*>(value), 8);
  else
    put(w, place, &value, size);
}

void emitTerm(ImageWriter* w, const typeLibrary* type, Term value);

// A block of a functor term; the last argument's block, when it has one
// of the functor kinds, is emitted by the caller's loop (answered in
// next).
bool emitFunctorBlock(ImageWriter* w, const functorDescriptor* functor, Term term, const typeLibrary* domain,
                      const typeLibrary** nextType, Term* nextValue) {
  const typeDescriptor* d = domain->descriptor();
  uint32_t start = alignedTo4(w->end);
  uint32_t c = 0;
  if (hasFunctorWord(d)) {
    put32(w, start, functor->functorNumber());
    c = 4;
  }
  w->end = start + functorBlockLength(functor, domain);
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i) {
    const typeLibrary* type = functor->getArgumentTypeLibrary(domain, i);
    const typeDescriptor* a = type->descriptor();
    Term value = functor->getNthArgument(term, domain, i);
    uint32_t size = placeSize(a);
    uint32_t position = argumentPosition(c, size);
    c = position + size;
    uint32_t place = start + position;
    switch (argumentForm(a)) {
      case ArgumentForm::inPlace:
        putInPlace(w, place, a, value);
        continue;
      case ArgumentForm::none:
        descriptors::unsupportedTypeDescriptor(a->kindField());
      case ArgumentForm::packedWord:
        if (descriptors::isPackedConstant(a, value)) {
          put32(w, place, constantWord(a, value));
          continue;
        }
        break;
      case ArgumentForm::ownBlock:
        break;
    }
    uint32_t target = alignedTo4(w->end) + (kindOf(a) == TypeKind::binaryType ? 4 : 0);
    putOffset(w, place, target);
    TypeKind kind = kindOf(a);
    bool functorKind = kind == TypeKind::compoundType || kind == TypeKind::packedCompoundType ||
                       kind == TypeKind::functorlessType || kind == TypeKind::alignedFunctorlessType;
    if (i + 1 == n && functorKind) {
      *nextType = type;
      *nextValue = value;
      return true;
    }
    emitTerm(w, type, value);
  }
  return false;
}

void emitTerm(ImageWriter* w, const typeLibrary* type, Term value) {
  // Terms nested through their last argument are emitted in a loop.
  for (;;) {
    const typeDescriptor* d = type->descriptor();
    switch (kindOf(d)) {
      case TypeKind::stringType:
      case TypeKind::symbolType: {
        std::u16string_view text(reinterpret_cast<const char16_t*>(value));
        leafBlock(w, text.data(), (text.size() + 1) * 2);
        return;
      }
      case TypeKind::string8Type: {
        std::string_view text(reinterpret_cast<const char*>(value));
        leafBlock(w, text.data(), text.size() + 1);
        return;
      }
      case TypeKind::binaryType: {
        const auto* bytes = reinterpret_cast<const unsigned char*>(value);
        leafBlock(w, bytes - 4, ZRK::Kernel::binarySizeWord(bytes));
        return;
      }
      case TypeKind::enumericType: {
        auto word = static_cast<uint32_t>(value);
        leafBlock(w, &word, 4);
        return;
      }
      case TypeKind::zarnikArrowType:
      case TypeKind::factDbType:
        leafBlock(w, reinterpret_cast<const void*>(value), 2 * wordSize);
        return;
      case TypeKind::functorlessUnionType:
        leafBlock(w, reinterpret_cast<const void*>(value), d->getSizeOfAlignedStructureInlinedArgument(1));
        return;
      case TypeKind::packedCompoundType:
        if (descriptors::isPackedConstant(d, value)) {
          uint32_t word = constantWord(d, value);
          leafBlock(w, &word, 4);
          return;
        }
        [[fallthrough]];
      case TypeKind::compoundType:
      case TypeKind::functorlessType:
      case TypeKind::alignedFunctorlessType: {
        const functorDescriptor* functor = d->functorOfTerm(value);
        if (functor == nullptr) descriptors::unsupportedTypeDescriptor(d->kindField());
        const typeLibrary* nextType;
        Term nextValue;
        if (!emitFunctorBlock(w, functor, value, type, &nextType, &nextValue)) return;
        type = nextType;
        value = nextValue;
        continue;
      }
      case TypeKind::characterType:
      case TypeKind::pointerType:
      case TypeKind::signedIntegralType:
      case TypeKind::unsignedIntegralType:
      case TypeKind::floatType:
      case TypeKind::handleType:
      case TypeKind::othersArrowType:
      case TypeKind::interfaceType: {
        uint32_t start = alignedTo4(w->end);
        putInPlace(w, start, d, value);
        w->end = start + placeSize(d);
        return;
      }
      default:
        descriptors::unsupportedTypeDescriptor(d->kindField());
    }
  }
}

}  // namespace

void measure(const typeDescriptor*, ImageWriter* writer, Term value, const typeLibrary* type) {
  ImageWriter dry{nullptr, writer->end, writer->offsets, 0};
  emitTerm(&dry, type, value);
  writer->end = dry.end;
  writer->offsets = dry.offsets;
}

bool needsOwnBlock(const typeDescriptor* self, const typeLibrary*, Term value) {
  switch (argumentForm(self)) {
    case ArgumentForm::ownBlock: return true;
    case ArgumentForm::packedWord: return !descriptors::isPackedConstant(self, value);
    default: return false;
  }
}

void emit(const typeDescriptor*, ImageWriter* writer, Term value, const typeLibrary* type) {
  emitTerm(writer, type, value);
}

bool readsImage(const typeDescriptor* self) {
  switch (kindOf(self)) {
    case TypeKind::compoundType:
    case TypeKind::packedCompoundType:
    case TypeKind::functorlessType:
    case TypeKind::alignedFunctorlessType:
    case TypeKind::functorlessUnionType:
    case TypeKind::enumericType:
    case TypeKind::inlineType:
      return true;
    default:
      return false;
  }
}

void measureBlock(const functorDescriptor* self, ImageWriter* writer, Term term, const typeLibrary* domain) {
  ImageWriter dry{nullptr, writer->end, writer->offsets, 0};
  emitBlock(self, &dry, term, domain);
  writer->end = dry.end;
  writer->offsets = dry.offsets;
}

void emitBlock(const functorDescriptor* self, ImageWriter* writer, Term term, const typeLibrary* domain) {
  const typeLibrary* nextType;
  Term nextValue;
  if (emitFunctorBlock(writer, self, term, domain, &nextType, &nextValue)) emitTerm(writer, nextType, nextValue);
}

uint32_t blockLength(const functorDescriptor* self, const typeLibrary* domain) {
  return functorBlockLength(self, domain);
}

}  // namespace image

namespace {

constexpr uintptr_t toBinaryContext = 7;

// The roots whose image has an offset table; the others but unions are
// the binary term form.
bool hasOffsetTable(descriptors::TypeKind kind) {
  using descriptors::TypeKind;
  return kind == TypeKind::compoundType || kind == TypeKind::packedCompoundType ||
         kind == TypeKind::functorlessType || kind == TypeKind::alignedFunctorlessType ||
         kind == TypeKind::enumericType;
}

}  // namespace

ZRK::Kernel::TBinary termToBinary6x(const typeLibrary* type, descriptors::Term term) {
  using descriptors::TypeKind;
  const typeDescriptor* d = type->descriptor();
  auto kind = static_cast<TypeKind>(d->kindField());
  if (image::argumentForm(d) == image::ArgumentForm::none) descriptors::unsupportedTypeDescriptor(d->kindField());
  bool table = hasOffsetTable(kind);
  if (!table && kind != TypeKind::functorlessUnionType) return termToBinary(type, term);
  image::ImageWriter measuring{nullptr, 0, 0, 0};
  d->methods()->imageSize(d, &measuring, term, type);
  uint32_t size = measuring.end + (table ? 4 * (measuring.offsets + 1) : 0);
  ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(size, true);
  if (size > 0) std::memset(binary, 0, size);
  image::ImageWriter writing{binary, 0, 0, measuring.end};
  d->methods()->imageEmit(d, &writing, term, type);
  if (table) std::memcpy(binary + measuring.end + 4 * writing.offsets, &writing.offsets, 4);
  return binary;
}

ZRK::Kernel::TBinary toBinary6x(const typeLibrary* type, void* term) {
  return ZRK::Kernel::inProfileContext(toBinaryContext, 0,
                                       [&] { return termToBinary6x(type, reinterpret_cast<descriptors::Term>(term)); });
}

}  // namespace ZRK::RunTime

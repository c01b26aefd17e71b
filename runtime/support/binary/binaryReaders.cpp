// The reading half of the binary term form (binaryForms.h). Every read is
// bounded by the data: no step reads past the current buffer, lengths read
// from the data are checked against what remains before anything is
// allocated (where the stream knows its last buffer), and nesting stops at
// maximalNesting.
//
// Nothing here holds a C++ resource across a read: in the x86 build a raise
// leaves these frames without running destructors.
#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/support/binary/binaryForms.h"
#include "runtime/support/binary/binaryReading.h"
#include "runtime/support/descriptors/alignedFields.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/knownTypeLibraries.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/inputStream.h"

namespace ZRK::RunTime::binary {
namespace {

using descriptors::readField;
using descriptors::TypeKind;
using descriptors::Word;
using descriptors::wordSize;
using descriptors::writeField;

constexpr unsigned heapExhaustedError = 206;

TypeKind kindOf(const typeDescriptor* d) { return static_cast<TypeKind>(d->kindField()); }

bool readExact(RInputStreamImpl* stream, void* area, size_t n, const typeLibrary* type, bool raise) {
  return input::readBytes(stream, area, n) == n || invalidBinary(stream, type, raise);
}

bool read32(RInputStreamImpl* stream, uint32_t* value, const typeLibrary* type, bool raise) {
  uint8_t bytes[4];
  if (!readExact(stream, bytes, 4, type, raise)) return false;
  *value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

// A null reference where the provider allows them: four zero bytes,
// consumed; anything else is left in place (320 when the current buffer
// does not hold the four bytes to step back over).
bool readNull(RInputStreamImpl* stream, Term* out) {
  if (!input::allowsNull(stream)) return false;
  if (input::remaining(stream) == 0) input::fetch(stream);
  uint32_t left = input::remaining(stream);
  if (left == 0) return false;
  if (left < 4) ZRK::Kernel::RunTimeErrorFromModule(runModule(), 320);
  const uint8_t* p = stream->buffer + stream->position;
  if ((p[0] | p[1] | p[2] | p[3]) != 0) return false;
  stream->position += 4;
  *out = 0;
  return true;
}

// The units of a text up to its terminator (unitBytes 2 for UTF-16, 1 for
// 8-bit texts) into a new block with the terminator; false (319 with raise)
// when the data ends first.
bool readTerminated(RInputStreamImpl* stream, size_t unitBytes, bool raise, void** text, size_t* length) {
  // Fast path: the terminator lies in the current buffer.
  const uint8_t* start = stream->buffer ? stream->buffer + stream->position : nullptr;
  size_t left = input::remaining(stream);
  for (size_t i = 0; start && i + unitBytes <= left; i += unitBytes) {
    if (start[i] != 0 || (unitBytes == 2 && start[i + 1] != 0)) continue;
    void* block = unitBytes == 2 ? static_cast<void*>(ZRK::Kernel::AllocHeapString(i / 2))
                                 : ZRK::Kernel::AllocAtomicHeap(i + 1);
    std::memcpy(block, start, i);
    static_cast<uint8_t*>(block)[i] = 0;
    stream->position += static_cast<uint32_t>(i + unitBytes);
    *text = block;
    *length = i / unitBytes;
    return true;
  }
  // The text spans buffers: unit by unit.
  uint8_t* collected = nullptr;
  size_t count = 0, capacity = 0;
  for (;;) {
    uint8_t unit[2] = {0, 0};
    if (input::readBytes(stream, unit, unitBytes) != unitBytes) return input::endOfStream(raise);
    if (unit[0] == 0 && unit[1] == 0) break;
    if (count + unitBytes > capacity) {
      capacity = std::max<size_t>(64, capacity * 2);
      auto* grown = static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(capacity + 2));
      if (count) std::memcpy(grown, collected, count);
      collected = grown;
    }
    std::memcpy(collected + count, unit, unitBytes);
    count += unitBytes;
  }
  void* block = unitBytes == 2 ? static_cast<void*>(ZRK::Kernel::AllocHeapString(count / 2))
                               : ZRK::Kernel::AllocAtomicHeap(count + 1);
  if (count) std::memcpy(block, collected, count);
  static_cast<uint8_t*>(block)[count] = 0;
  *text = block;
  *length = count / unitBytes;
  return true;
}

// Allocation of a packed or structure block (context 3).
void* typedBlock(uint32_t size, Word map, const typeDescriptor* key) {
  auto argument = reinterpret_cast<uintptr_t>(key);
  if (map == 0) {
    void* block = ZRK::Kernel::AllocAtomicHeapWithContext(size, ZRK::Kernel::context::term, argument);
    std::memset(block, 0, size);
    return block;
  }
  if (map == 0xFFFF) return ZRK::Kernel::AllocHeapWithContext(size, ZRK::Kernel::context::term, argument);
  void* block = ZRK::Kernel::AllocHeapWCTS(map, size, ZRK::Kernel::context::term, argument);
  if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {size, size});
  return block;
}

// Reads the arguments of a term of the functor into block at their offsets
// (structure fields of aligned structures through their own readers).
bool readArguments(const functorDescriptor* functor, RInputStreamImpl* stream, const typeLibrary* domain, bool raise,
                   uint32_t typeParameterCount, uint8_t* block) {
  bool aligned = kindOf(domain->descriptor()) == TypeKind::alignedFunctorlessType;
  for (uint32_t i = 0, n = functor->arity(); i < n; ++i) {
    const typeLibrary* type = functor->getArgumentTypeLibrary(domain, i);
    uint8_t* place = block + functor->argumentOffset(i);
    if (aligned) {
      const typeDescriptor* d = type->descriptor();
      if (!d->methods()->binaryStream2alignedStructureArgument(d, stream, type, raise, place, typeParameterCount))
        return false;
      continue;
    }
    Term value;
    if (!readTerm(stream, type, raise, &value)) return false;
    writeField<Term>(place, 0, value);
  }
  return true;
}

// A list of count elements: cells linked in order, the last tail 1.
bool readList(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  uint32_t count;
  if (!read32(stream, &count, type, raise)) return false;
  const functorDescriptor* cons = type->descriptor()->functorAt(0);
  const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
  const typeDescriptor* e = element->descriptor();
  // Every element but those of empty structures takes a byte at least.
  bool emptyElements = (kindOf(e) == TypeKind::functorlessType || kindOf(e) == TypeKind::alignedFunctorlessType) &&
                       e->functorAt(0)->arity() == 0;
  if (stream->lastBufferKnown && !emptyElements && count > input::remaining(stream))
    return invalidBinary(stream, type, raise);
  descriptors::ListAppender list;
  for (uint32_t i = 0; i < count; ++i) {
    Term value;
    if (!readTerm(stream, element, raise, &value)) return false;
    list.append(e, value);
  }
  *out = list.list();
  return true;
}

// A packed term: its declaration position selects the functor.
bool readPacked(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  uint32_t position;
  if (!read32(stream, &position, type, raise)) return false;
  const typeDescriptor* d = type->descriptor();
  for (uint32_t i = 0, n = d->functorCount(); i < n; ++i) {
    const functorDescriptor* functor = d->functorAt(i);
    if (functor->functorNumber() != position) continue;
    if (functor->arity() == 0) {
      *out = descriptors::packedConstant(d, i);
      return true;
    }
    return functor->methods()->fromBinaryStream(functor, stream, type, raise, d->typeParameterCount(), out);
  }
  return invalidBinary(stream, type, raise);
}

}  // namespace

bool invalidBinary(RInputStreamImpl* stream, const typeLibrary* type, bool raise) {
  if (!raise) return false;
  if (stream->lastBufferKnown && stream->size == 0) input::endOfStream(true);
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), 304,
                                      {descriptors::qualifiedTypeName(type->descriptor()),
                                       input::bytesExcerpt(stream->buffer, stream->size)});
}

bool readTerm(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (stream->depth >= maximalNesting) return invalidBinary(stream, type, raise);
  ++stream->depth;
  const typeDescriptor* d = type->descriptor();
  bool read = d->methods()->fromBinaryStream(d, stream, type, raise, out);
  --stream->depth;
  return read;
}

bool noBinaryReader(const typeDescriptor* self, RInputStreamImpl*, const typeLibrary*, bool, Term*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::fromBinaryStream", self->kindField());
}

bool stringFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise, Term* out) {
  if (readNull(stream, out)) return true;
  void* text;
  size_t length;
  if (!readTerminated(stream, 2, raise, &text, &length)) return false;
  *out = reinterpret_cast<Term>(text);
  return true;
}

bool symbolFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                      Term* out) {
  if (!stringFromBinary(self, stream, type, raise, out)) return false;
  if (*out != 0) *out = reinterpret_cast<Term>(InsertSymbol(reinterpret_cast<const char16_t*>(*out)));
  return true;
}

bool string8FromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise, Term* out) {
  if (readNull(stream, out)) return true;
  void* text;
  size_t length;
  if (!readTerminated(stream, 1, raise, &text, &length)) return false;
  *out = reinterpret_cast<Term>(text);
  return true;
}

bool characterFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                         Term* out) {
  uint8_t bytes[2];
  if (!readExact(stream, bytes, 2, type, raise)) return false;
  *out = static_cast<Term>(bytes[0] | (bytes[1] << 8));
  return true;
}

bool binaryFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                      Term* out) {
  if (readNull(stream, out)) return true;
  uint32_t sizeWord;
  if (!read32(stream, &sizeWord, type, raise)) return false;
  if (sizeWord < 4) return invalidBinary(stream, type, raise);
  uint32_t count = sizeWord - 4;
  bool atomic = self->binaryIsAtomic();
  if (count <= input::remaining(stream)) {
    ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(count, atomic);
    input::readBytes(stream, binary, count);
    *out = reinterpret_cast<Term>(binary);
    return true;
  }
  if (stream->lastBufferKnown) return invalidBinary(stream, type, raise);
  // A stream of unknown length: pieces of what is really there, so that a
  // size word alone allocates nothing large.
  uint8_t* collected = nullptr;
  size_t done = 0, capacity = 0;
  while (done < count) {
    if (input::remaining(stream) == 0 && !input::fetch(stream)) return invalidBinary(stream, type, raise);
    size_t piece = std::min<size_t>(count - done, input::remaining(stream));
    if (done + piece > capacity) {
      capacity = std::min<size_t>(count, std::max(done + piece, capacity * 2));
      auto* grown = static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(capacity));
      if (done) std::memcpy(grown, collected, done);
      collected = grown;
    }
    done += input::readBytes(stream, collected + done, piece);
  }
  ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(count, atomic);
  std::memcpy(binary, collected, count);
  *out = reinterpret_cast<Term>(binary);
  return true;
}

bool wordFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  Word word;
  if (!readExact(stream, &word, wordSize, type, raise)) return false;
  *out = word;
  return true;
}

bool wordPairFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                        Term* out) {
  if (readNull(stream, out)) return true;
  Word words[2];
  if (!readExact(stream, words, sizeof words, type, raise)) return false;
  // Only the first word is scanned when the second is zero.
  void* block = words[1] == 0 ? ZRK::Kernel::AllocHeapWCTS(1, sizeof words, ZRK::Kernel::context::term, 0)
                              : ZRK::Kernel::AllocHeap(sizeof words);
  if (block == nullptr) ZRK::Kernel::RunTimeError(heapExhaustedError, {sizeof words, sizeof words});
  std::memcpy(block, words, sizeof words);
  *out = reinterpret_cast<Term>(block);
  return true;
}

bool anyFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (readNull(stream, out)) return true;
  Word address;
  if (!readExact(stream, &address, wordSize, type, raise)) return false;
  const typeLibrary* valueType = descriptors::knownTypeLibrary(address);
  if (valueType == nullptr) return invalidBinary(stream, type, raise);
  Term value;
  if (!readTerm(stream, valueType, raise, &value)) return false;
  const typeDescriptor* d = valueType->descriptor();
  *out = reinterpret_cast<Term>(d->methods()->toAny(d, valueType, value));
  return true;
}

bool numberFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                      Term* out) {
  uint32_t size = self->numericSize();
  if (size != 1 && size != 2 && size != 4 && size != 8) descriptors::unsupportedTypeDescriptor(self->kindField());
  uint8_t bytes[8];
  if (!readExact(stream, bytes, size, type, raise)) return false;
  uint64_t pattern = 0;
  std::memcpy(&pattern, bytes, size);
  switch (static_cast<NumericKind>(self->kindField())) {
    case NumericKind::real:
      return descriptors::realTermOf(
          self, size == 8 ? readField<double>(bytes, 0) : static_cast<double>(readField<float>(bytes, 0)), raise, out);
    case NumericKind::signedInteger:
      if (size < 8 && (pattern >> (8 * size - 1)) & 1) pattern |= ~uint64_t{0} << (8 * size);
      return descriptors::integerTermOf(self, pattern, raise, out);
    default:
      return descriptors::integerTermOf(self, pattern, raise, out);
  }
}

bool enumerationFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                           Term* out) {
  if (readNull(stream, out)) return true;
  uint32_t value;
  if (!read32(stream, &value, type, raise)) return false;
  *out = value;
  return true;
}

bool termFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                    Term* out) {
  if (readNull(stream, out)) return true;
  switch (kindOf(self)) {
    case TypeKind::packedCompoundType:
      return descriptors::isListDomain(self) ? readList(stream, type, raise, out) : readPacked(stream, type, raise, out);
    case TypeKind::functorlessType:
    case TypeKind::alignedFunctorlessType: {
      const functorDescriptor* functor = self->functorAt(0);
      return functor->methods()->fromBinaryStream(functor, stream, type, raise, self->typeParameterCount(), out);
    }
    default: {
      uint32_t number;
      if (!read32(stream, &number, type, raise)) return false;
      const functorDescriptor* functor = number == 0 ? nullptr : self->functorAt(number - 1);
      if (functor == nullptr) return invalidBinary(stream, type, raise);
      return functor->methods()->fromBinaryStream(functor, stream, type, raise, self->typeParameterCount(), out);
    }
  }
}

bool unionFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                     Term* out) {
  if (readNull(stream, out)) return true;
  uint32_t size = self->getSizeOfAlignedStructureInlinedArgument(1);
  if (stream->lastBufferKnown && size > input::remaining(stream)) return invalidBinary(stream, type, raise);
  void* block = typedBlock(size, self->unionPointerMap(), self);
  if (!readExact(stream, block, size, type, raise)) return false;
  *out = reinterpret_cast<Term>(block);
  return true;
}

bool inlineFromBinary(const typeDescriptor*, RInputStreamImpl*, const typeLibrary*, bool, Term*) {
  descriptors::notOverloaded("inlineTypeDescriptor::fromBinaryStream", static_cast<uint32_t>(TypeKind::inlineType));
}

bool fieldFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                     void* field, uint32_t typeParameterCount) {
  Term value;
  if (!readTerm(stream, type, raise, &value)) return false;
  descriptors::storeAlignedField(static_cast<uint8_t*>(field), type, value, typeParameterCount > 0);
  return true;
}

bool inlineFieldFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                           void* field, uint32_t typeParameterCount) {
  if (typeParameterCount > 0) return fieldFromBinary(self, stream, type, raise, field, typeParameterCount);
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* e = element->descriptor();
  return e->methods()->binaryStream2inline(e, stream, element, raise, self->alignedStructureArgumentSize(type), field);
}

bool noInlineFromBinary(const typeDescriptor* self, RInputStreamImpl*, const typeLibrary*, bool, uint32_t, void*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::binaryStream2inline", self->kindField());
}

bool inlineStringFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise,
                            uint32_t capacity, void* field) {
  void* text;
  size_t length;
  if (!readTerminated(stream, 2, raise, &text, &length)) return false;
  return descriptors::fillInlineField(field, capacity, text, 2 * length, raise);
}

bool inlineString8FromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise,
                             uint32_t capacity, void* field) {
  void* text;
  size_t length;
  if (!readTerminated(stream, 1, raise, &text, &length)) return false;
  return descriptors::fillInlineField(field, capacity, text, length, raise);
}

bool inlineBytesFromBinary(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                           uint32_t capacity, void* field) {
  return readExact(stream, field, capacity, type, raise);
}

bool inlineStructureFromBinary(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                               bool raise, uint32_t capacity, void* field) {
  const functorDescriptor* functor = self->functorAt(0);
  return functor->methods()->binaryStream2inline(functor, stream, type, raise, capacity, field);
}

bool noFunctorFromBinary(const functorDescriptor*, RInputStreamImpl*, const typeLibrary*, bool, uint32_t, Term*) {
  descriptors::notOverloadedFunctor("ZRK::RunTime::functorDescriptor::fromBinaryStream");
}

bool functorFromBinary(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain, bool raise,
                       uint32_t typeParameterCount, Term* out) {
  uint8_t* block = descriptors::newTermBlock(self, domain, typeParameterCount);
  if (!readArguments(self, stream, domain, raise, typeParameterCount, block)) return false;
  *out = descriptors::termOfBlock(self, domain, block);
  return true;
}

bool noFunctorInlineFromBinary(const functorDescriptor*, RInputStreamImpl*, const typeLibrary*, bool, uint32_t,
                               void*) {
  descriptors::notOverloadedFunctor("ZRK::RunTime::functorDescriptor::binaryStream2inline");
}

bool structureInlineFromBinary(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain,
                               bool raise, uint32_t capacity, void* field) {
  uint32_t size = self->termSize();
  if (size > capacity) return descriptors::fillInlineField(field, capacity, nullptr, size, raise);
  std::memset(field, 0, capacity);
  return readArguments(self, stream, domain, raise, domain->descriptor()->typeParameterCount(),
                       static_cast<uint8_t*>(field));
}

}  // namespace ZRK::RunTime::binary

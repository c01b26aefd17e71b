// The writing half of the binary term form (binaryForms.h).
#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/binary/binaryForms.h"
#include "runtime/support/descriptors/alignedFields.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/streams/outputStream.h"

namespace ZRK::RunTime::binary {
namespace {

using descriptors::readWord;
using descriptors::TypeKind;
using descriptors::Word;
using descriptors::wordSize;

void write32(ROutputStreamImpl* stream, uint32_t value) {
  uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                      static_cast<uint8_t>(value >> 24)};
  writeBytes(stream, bytes, 4);
}

void writeWord(ROutputStreamImpl* stream, Word value) { writeBytes(stream, &value, wordSize); }

// For a null reference: four zero bytes where the provider allows null,
// else the kernel's internal error naming the type; false for every other
// value.
bool writtenNull(ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (value != 0) return false;
  if (!allowsNull(stream))
    ZRK::Kernel::InternalError(descriptors::heapText({u"toBinaryStream: a null reference of the type '",
                                                      descriptors::qualifiedTypeName(type->descriptor()), u"'"}));
  write32(stream, 0);
  return true;
}

void writeTerm(ROutputStreamImpl* stream, const typeLibrary* type, Term value) {
  const typeDescriptor* d = type->descriptor();
  d->methods()->toBinaryStream(d, stream, value, type);
}

const functorDescriptor* functorOrRaise(const typeLibrary* type, Term value) {
  const functorDescriptor* functor = type->descriptor()->functorOfTerm(value);
  if (functor == nullptr)
    ZRK::Kernel::InternalError(descriptors::heapText({u"toBinaryStream: a term without functor of the type '",
                                                      descriptors::qualifiedTypeName(type->descriptor()), u"'"}));
  return functor;
}

bool isPacked(const typeDescriptor* d) {
  return static_cast<TypeKind>(d->kindField()) == TypeKind::packedCompoundType;
}

// The list's element count, then each element.
void writeList(ROutputStreamImpl* stream, Term list, const typeLibrary* type) {
  const functorDescriptor* cons = type->descriptor()->functorAt(0);
  const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
  uint32_t count = 0;
  for (Term cell = list; cell != 1 && cell != 0; cell = cons->getNthArgument(cell, type, 1)) ++count;
  write32(stream, count);
  const typeDescriptor* d = element->descriptor();
  auto writer = d->methods()->toBinaryStream;
  for (Term cell = list; cell != 1 && cell != 0; cell = cons->getNthArgument(cell, type, 1))
    writer(d, stream, cons->getNthArgument(cell, type, 0), element);
}

struct Argument {
  const typeLibrary* type;
  Term value;
};

// Writes the functor's number (compound and fact functors) or declaration
// position (packed functors) and every argument but the last; answers
// whether there is a last argument (then in last).
bool writeOpening(ROutputStreamImpl* stream, const functorDescriptor* functor, Term term, const typeLibrary* domain,
                  Argument* last) {
  if (isPacked(domain->descriptor()) || functor->keepsFunctorNumber()) write32(stream, functor->functorNumber());
  uint32_t arity = functor->arity();
  if (arity == 0) return false;
  for (uint32_t i = 0; i + 1 < arity; ++i)
    writeTerm(stream, functor->getArgumentTypeLibrary(domain, i), functor->getNthArgument(term, domain, i));
  *last = {functor->getArgumentTypeLibrary(domain, arity - 1), functor->getNthArgument(term, domain, arity - 1)};
  return true;
}

}  // namespace

void noBinary(const typeDescriptor* self, ROutputStreamImpl*, Term, const typeLibrary*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::toBinaryStream", self->kindField());
}

void stringBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  std::u16string_view text(reinterpret_cast<const char16_t*>(value));
  writeBytes(stream, text.data(), (text.size() + 1) * 2);
}

void string8Binary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  std::string_view text(reinterpret_cast<const char*>(value));
  writeBytes(stream, text.data(), text.size() + 1);
}

void characterBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  auto c = static_cast<uint16_t>(value);
  writeBytes(stream, &c, 2);
}

void binaryBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(value);
  uint32_t sizeWord = ZRK::Kernel::binarySizeWord(bytes);
  write32(stream, sizeWord);
  writeBytes(stream, bytes, sizeWord - 4);
}

void wordBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  writeWord(stream, value);
}

void wordPairBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  writeBytes(stream, reinterpret_cast<const void*>(value), 2 * wordSize);
}

void anyBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const void* pair = reinterpret_cast<const void*>(value);
  Word valueType = readWord(pair, 0);
  writeWord(stream, valueType);
  writeTerm(stream, reinterpret_cast<const typeLibrary*>(valueType), readWord(pair, wordSize));
}

void numberBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  uint32_t size = self->numericSize();
  if (size == 8) {
    writeBytes(stream, reinterpret_cast<const void*>(value), 8);
  } else if (size == 1 || size == 2 || size == 4) {
    auto word = static_cast<uint32_t>(value);
    uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                        static_cast<uint8_t>(word >> 24)};
    writeBytes(stream, bytes, size);
  } else {
    descriptors::unsupportedTypeDescriptor(self->kindField());
  }
}

void enumerationBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  write32(stream, static_cast<uint32_t>(value));
}

void termBinary(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  // A last argument of a type written by this routine continues the loop.
  for (;;) {
    if (writtenNull(stream, value, type)) return;
    const typeDescriptor* d = type->descriptor();
    if (isPacked(d) && descriptors::isListDomain(d)) {
      writeList(stream, value, type);
      return;
    }
    const functorDescriptor* functor = functorOrRaise(type, value);
    if (functor->methods()->toBinaryStream != functorBinary) {
      functor->methods()->toBinaryStream(functor, stream, value, type, d->typeParameterCount());
      return;
    }
    Argument last;
    if (!writeOpening(stream, functor, value, type, &last)) return;
    if (last.type->descriptor()->methods()->toBinaryStream != termBinary) {
      writeTerm(stream, last.type, last.value);
      return;
    }
    type = last.type;
    value = last.value;
  }
}

void unionBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  writeBytes(stream, reinterpret_cast<const void*>(value), self->getSizeOfAlignedStructureInlinedArgument(1));
}

void inlineBinary(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* d = element->descriptor();
  d->methods()->inline2binaryStream(d, stream, reinterpret_cast<const void*>(value), element,
                                    self->sizeOfDomain(type));
}

void noInlineBinary(const typeDescriptor* self, ROutputStreamImpl*, const void*, const typeLibrary*, uint32_t) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::inline2binaryStream", self->kindField());
}

void inlineStringBinary(const typeDescriptor*, ROutputStreamImpl* stream, const void* value, const typeLibrary*,
                        uint32_t size) {
  std::u16string_view units(static_cast<const char16_t*>(value), size / 2);
  size_t length = units.find(u'\0');
  size_t count = std::min<size_t>(size / 2, length == std::u16string_view::npos ? units.size() : length + 1);
  writeBytes(stream, value, count * 2);
}

void inlineString8Binary(const typeDescriptor*, ROutputStreamImpl* stream, const void* value, const typeLibrary*,
                         uint32_t size) {
  size_t length = strnlen(static_cast<const char*>(value), size);
  writeBytes(stream, value, std::min<size_t>(size, length + 1));
}

void inlineBytesBinary(const typeDescriptor*, ROutputStreamImpl* stream, const void* value, const typeLibrary*,
                       uint32_t size) {
  writeBytes(stream, value, size);
}

void inlineStructureBinary(const typeDescriptor* self, ROutputStreamImpl* stream, const void* value,
                           const typeLibrary* type, uint32_t) {
  const functorDescriptor* functor = self->functorAt(0);
  functor->methods()->toBinaryStream(functor, stream, reinterpret_cast<Term>(value), type,
                                     self->typeParameterCount());
}

void noFunctorBinary(const functorDescriptor*, ROutputStreamImpl*, Term, const typeLibrary*, uint32_t) {
  descriptors::notOverloadedFunctor("ZRK::RunTime::functorDescriptor::toBinaryStream");
}

void functorBinary(const functorDescriptor* self, ROutputStreamImpl* stream, Term term, const typeLibrary* domain,
                   uint32_t) {
  Argument last;
  if (writeOpening(stream, self, term, domain, &last)) writeTerm(stream, last.type, last.value);
}

void alignedFunctorBinary(const functorDescriptor* self, ROutputStreamImpl* stream, Term term,
                          const typeLibrary* domain, uint32_t typeParameterCount) {
  bool generic = typeParameterCount > 0;
  for (uint32_t i = 0, n = self->arity(); i < n; ++i) {
    const typeLibrary* field = self->getArgumentTypeLibrary(domain, i);
    const auto* place = reinterpret_cast<const uint8_t*>(term) + self->argumentOffset(i);
    const typeDescriptor* d = field->descriptor();
    if (!generic && d->asInline() != nullptr) {
      const typeLibrary* element = field->typeArgument(0);
      const typeDescriptor* e = element->descriptor();
      e->methods()->inline2binaryStream(e, stream, place, element, d->alignedStructureArgumentSize(field));
    } else {
      d->methods()->toBinaryStream(d, stream, descriptors::alignedFieldTerm(place, field, generic), field);
    }
  }
}

}  // namespace ZRK::RunTime::binary

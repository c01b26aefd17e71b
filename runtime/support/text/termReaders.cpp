// The text forms of the kinds with functors read back: names, compound,
// packed, fact and structure terms, lists, enumerations, unions, inline
// values and the fields of aligned structures.
#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/alignedFields.h"
#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/text/readingSteps.h"
#include "runtime/support/text/textReaders.h"

namespace ZRK::RunTime::text {
namespace {

using descriptors::TypeKind;
using descriptors::wordSize;
using descriptors::writeField;

constexpr unsigned unknownFunctorError = 309;
// The identifier a 309 message shows is cut to this many characters.
constexpr size_t shownNameLength = 51;

TypeKind kindOf(const typeDescriptor* d) { return static_cast<TypeKind>(d->kindField()); }

bool sameNameIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ZRK::Kernel::OSConvertCharToLowerCase(a[i]) != ZRK::Kernel::OSConvertCharToLowerCase(b[i])) return false;
  return true;
}

// Reads the arguments of a term of the functor into block: "(" each
// argument by its type "," ... ")"; a functor without arguments takes an
// optional "()".
bool readArguments(const functorDescriptor* functor, RInputStreamImpl* stream, const typeLibrary* domain, bool raise,
                   uint32_t typeParameterCount, uint8_t* block) {
  uint32_t arity = functor->arity();
  char16_t c;
  if (arity == 0) {
    if (input::peekNonWhite(stream, &c) && c == u'(') {
      stream->position += 2;
      return expectChar(stream, u')', domain, raise);
    }
    return true;
  }
  if (!expectChar(stream, u'(', domain, raise)) return false;
  bool aligned = kindOf(domain->descriptor()) == TypeKind::alignedFunctorlessType;
  for (uint32_t i = 0; i < arity; ++i) {
    const typeLibrary* type = functor->getArgumentTypeLibrary(domain, i);
    uint8_t* place = block + functor->argumentOffset(i);
    if (aligned) {
      const typeDescriptor* d = type->descriptor();
      if (!d->methods()->textStream2alignedStructureArgument(d, stream, type, raise, place, typeParameterCount))
        return false;
    } else {
      Term value;
      if (!readTextTerm(stream, type, raise, &value)) return false;
      writeField<Term>(place, 0, value);
    }
    if (!expectChar(stream, i + 1 < arity ? u',' : u')', domain, raise)) return false;
  }
  return true;
}

// "[" elements "," ... "]" into cells linked in order.
bool readList(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (!expectChar(stream, u'[', type, raise)) return false;
  const functorDescriptor* cons = type->descriptor()->functorAt(0);
  const typeLibrary* element = cons->getArgumentTypeLibrary(type, 0);
  const typeDescriptor* e = element->descriptor();
  descriptors::ListAppender list;
  char16_t c;
  if (input::peekNonWhite(stream, &c) && c == u']') {
    stream->position += 2;
    *out = list.list();
    return true;
  }
  for (;;) {
    Term value;
    if (!readTextTerm(stream, element, raise, &value)) return false;
    list.append(e, value);
    if (!input::skipWhite(stream, raise, &c)) return false;
    if (c == u']') break;
    if (c != u',') return expectedSymbol(stream, u']', c, type, raise);
  }
  *out = list.list();
  return true;
}

// The term of the functor at index of the type: a packed constant is its
// value, every other term a new block read by the functor.
bool readFunctorTerm(RInputStreamImpl* stream, const typeLibrary* type, uint32_t index, bool raise, Term* out) {
  const typeDescriptor* d = type->descriptor();
  const functorDescriptor* functor = d->functorAt(index);
  if (kindOf(d) == TypeKind::packedCompoundType && functor->arity() == 0) {
    char16_t c;
    if (input::peekNonWhite(stream, &c) && c == u'(') {
      stream->position += 2;
      if (!expectChar(stream, u')', type, raise)) return false;
    }
    *out = descriptors::packedConstant(d, index);
    return true;
  }
  return functor->methods()->argumentsFromTextStream(functor, stream, type, raise, d->typeParameterCount(), out);
}

}  // namespace

bool readFunctorName(RInputStreamImpl* stream, const typeLibrary* type, const char16_t* extraName, bool raise,
                     uint32_t* index) {
  // The identifier at the stream: its first characters are kept (no name
  // is longer), the rest is only counted.
  constexpr size_t kept = 256;
  char16_t name[kept];
  size_t length = 0;
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  for (;;) {
    if (length < kept) name[length] = c;
    ++length;
    if (!input::readChar(stream, &c)) break;
    if (!continuesName(c)) {
      input::unread(stream);
      break;
    }
  }
  std::u16string_view found(name, std::min(length, kept));
  if (length <= kept) {
    const typeDescriptor* d = type->descriptor();
    uint32_t count = d->functorCount();
    for (uint32_t i = 0; i < count; ++i) {
      if (sameNameIgnoringCase(found, d->functorAt(i)->functorName())) {
        *index = i;
        return true;
      }
    }
    if (extraName && sameNameIgnoringCase(found, extraName)) {
      *index = count;
      return true;
    }
  }
  if (!raise) return false;
  ZRK::Kernel::RunTimeErrorFromModule(
      runModule(), unknownFunctorError,
      {found.substr(0, shownNameLength), domainName(type), input::contextExcerpt(stream)});
}

bool enumerationFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                         Term* out) {
  if (readNullText(stream, out)) return true;
  uint32_t index;
  if (!readFunctorName(stream, type, nullptr, raise, &index)) return false;
  char16_t c;
  if (input::peekNonWhite(stream, &c) && c == u'(') {
    stream->position += 2;
    if (!expectChar(stream, u')', type, raise)) return false;
  }
  *out = self->functorAt(index)->functorNumber();
  return true;
}

bool termFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                  Term* out) {
  if (readNullText(stream, out)) return true;
  if (kindOf(self) == TypeKind::packedCompoundType && descriptors::isListDomain(self))
    return readList(stream, type, raise, out);
  uint32_t index;
  if (!readFunctorName(stream, type, nullptr, raise, &index)) return false;
  return readFunctorTerm(stream, type, index, raise, out);
}

bool unionFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                   Term* out) {
  if (readNullText(stream, out)) return true;
  char16_t c;
  if (!input::peekNonWhite(stream, &c)) return input::endOfStream(raise);
  if (!ZRK::Kernel::IsCharAlphaNumerical(c) || (c >= u'0' && c <= u'9')) {
    Word address;
    if (!readHexWord(stream, raise, &address)) return false;
    *out = address;
    return true;
  }
  uint32_t index;
  if (!readFunctorName(stream, type, nullptr, raise, &index)) return false;
  const typeDescriptor* alternative = self->unionAlternative(index);
  descriptors::StackTypeLibrary library(alternative);
  const functorDescriptor* functor = alternative->functorAt(0);
  return functor->methods()->argumentsFromTextStream(functor, stream, library.get(), raise,
                                                     alternative->typeParameterCount(), out);
}

bool inlineFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                    Term* out) {
  if (readNullText(stream, out)) return true;
  uint32_t capacity = self->sizeOfDomain(type);
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* e = element->descriptor();
  void* block = ZRK::Kernel::AllocHeap(std::max<uint32_t>(capacity, 1));
  if (!e->methods()->textStream2inline(e, stream, element, raise, capacity, block)) return false;
  *out = reinterpret_cast<Term>(block);
  return true;
}

bool fieldFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, void* field,
                   uint32_t typeParameterCount) {
  Term value;
  if (!readTextTerm(stream, type, raise, &value)) return false;
  descriptors::storeAlignedField(static_cast<uint8_t*>(field), type, value, typeParameterCount > 0);
  return true;
}

bool inlineFieldFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                         void* field, uint32_t typeParameterCount) {
  if (typeParameterCount > 0) return fieldFromText(self, stream, type, raise, field, typeParameterCount);
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* e = element->descriptor();
  return e->methods()->textStream2inline(e, stream, element, raise, self->alignedStructureArgumentSize(type), field);
}

bool noInlineFromText(const typeDescriptor* self, RInputStreamImpl*, const typeLibrary*, bool, uint32_t, void*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::textStream2inline", self->kindField());
}

bool inlineStringFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                          uint32_t capacity, void* field) {
  const char16_t* text;
  size_t length;
  if (!readStringLiteral(stream, type, u"::string", raise, &text, &length)) return false;
  return descriptors::fillInlineField(field, capacity, text, 2 * length, raise);
}

bool inlineString8FromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                           uint32_t capacity, void* field) {
  Term text;
  if (!string8FromText(self, stream, type, raise, &text)) return false;
  size_t length = std::strlen(reinterpret_cast<const char*>(text));
  return descriptors::fillInlineField(field, capacity, reinterpret_cast<const void*>(text), length, raise);
}

bool inlineBytesFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise,
                         uint32_t capacity, void* field) {
  auto* bytes = static_cast<uint8_t*>(field);
  char16_t c;
  if (capacity > 0 && !input::skipWhite(stream, raise, &c)) return false;
  for (uint32_t i = 0; i < capacity; ++i) {
    char16_t low;
    if (i > 0 && !input::readChar(stream, &c)) return input::endOfStream(raise);
    if (!isHexDigit(c)) return input::integerExpected(stream, c, raise);
    if (!input::readChar(stream, &low)) return input::endOfStream(raise);
    if (!isHexDigit(low)) return input::integerExpected(stream, low, raise);
    bytes[i] = static_cast<uint8_t>(hexValue(c) * 16 + hexValue(low));
  }
  return true;
}

bool inlineStructureFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type,
                             bool raise, uint32_t capacity, void* field) {
  const functorDescriptor* functor = self->functorAt(0);
  return functor->methods()->textStream2inline(functor, stream, type, raise, capacity, field);
}

bool noFunctorFromText(const functorDescriptor*, RInputStreamImpl*, const typeLibrary*, bool, uint32_t, Term*) {
  descriptors::notOverloadedFunctor("ZRK::RunTime::functorDescriptor::argumentsFromTextStream");
}

bool functorFromText(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain, bool raise,
                     uint32_t typeParameterCount, Term* out) {
  uint8_t* block = descriptors::newTermBlock(self, domain, typeParameterCount);
  if (!readArguments(self, stream, domain, raise, typeParameterCount, block)) return false;
  *out = descriptors::termOfBlock(self, domain, block);
  return true;
}

bool noFunctorInlineFromText(const functorDescriptor*, RInputStreamImpl*, const typeLibrary*, bool, uint32_t, void*) {
  descriptors::notOverloadedFunctor("ZRK::RunTime::functorDescriptor::textStream2inline");
}

bool structureInlineFromText(const functorDescriptor* self, RInputStreamImpl* stream, const typeLibrary* domain,
                             bool raise, uint32_t capacity, void* field) {
  uint32_t size = self->termSize();
  if (size > capacity) return descriptors::fillInlineField(field, capacity, nullptr, size, raise);
  uint32_t index;
  if (!readFunctorName(stream, domain, nullptr, raise, &index)) return false;
  std::memset(field, 0, capacity);
  return readArguments(self, stream, domain, raise, domain->descriptor()->typeParameterCount(),
                       static_cast<uint8_t*>(field));
}

}  // namespace ZRK::RunTime::text

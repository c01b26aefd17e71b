// The text forms of the kinds without functors: texts, characters,
// numbers, the reference kinds, universal values and binaries.
#include <algorithm>
#include <string_view>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/text/numberTexts.h"
#include "runtime/support/text/textOutput.h"
#include "runtime/support/text/textWriters.h"

namespace ZRK::RunTime::text {
namespace {

using descriptors::readField;
using descriptors::readWord;

constexpr unsigned largestRealPrecision = 15;

const char16_t* textOf(Term value) { return reinterpret_cast<const char16_t*>(value); }
char16_t characterOf(Term value) { return static_cast<char16_t>(value); }

// "name(" word "," word ")" of a two-word block.
void writeWordPair(ROutputStreamImpl* stream, std::u16string_view name, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const void* block = reinterpret_cast<const void*>(value);
  putText(stream, name);
  putCharacter(stream, u'(');
  writeHexWord(stream, readWord(block, 0));
  putCharacter(stream, u',');
  writeHexWord(stream, readWord(block, sizeof(Word)));
  putCharacter(stream, u')');
}

}  // namespace

void noText(const typeDescriptor* self, ROutputStreamImpl*, Term, const typeLibrary*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::toTextStream", self->kindField());
}

void stringText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  putCharacter(stream, u'"');
  writeEscaped(stream, textOf(value), false);
  putCharacter(stream, u'"');
}

void string8Text(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  putCharacter(stream, u'"');
  writeText8(stream, reinterpret_cast<const char*>(value));
  putCharacter(stream, u'"');
}

void characterText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  char16_t c = characterOf(value);
  putCharacter(stream, u'\'');
  writeEscaped(stream, {&c, 1}, true);
  putCharacter(stream, u'\'');
}

void integerText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (self->numericSize() > 4 && writtenNull(stream, value, type)) return;
  descriptors::NumericValue v = descriptors::numericValueOf(self, value);
  if (v.kind == NumericKind::signedInteger)
    putText(stream, signedDigits(v.signedValue).view());
  else
    putText(stream, decimalDigits(v.unsignedValue).view());
}

void realText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (self->numericSize() > 4 && writtenNull(stream, value, type)) return;
  unsigned digits = descriptors::read32(self, descriptors::typeFields::floatDigits);
  RealText text(descriptors::numericValueOf(self, value).realValue, std::min(digits, largestRealPrecision), 'g');
  writeAscii(stream, text.view());
}

void wordText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  writeHexWord(stream, value);
}

void ownPredicateText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  writeWordPair(stream, u"@obj_proc", value, type);
}

void factDbText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  writeWordPair(stream, u"@factDB", value, type);
}

void anyText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const void* pair = reinterpret_cast<const void*>(value);
  const auto* valueType = descriptors::readPointer<typeLibrary>(pair, 0);
  putText(stream, u"@any(");
  writeHexWord(stream, reinterpret_cast<Word>(valueType));
  putCharacter(stream, u',');
  const typeDescriptor* d = valueType->descriptor();
  d->methods()->toTextStream(d, stream, readWord(pair, sizeof(Word)), valueType);
  putCharacter(stream, u')');
}

void binaryText(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  const auto* bytes = reinterpret_cast<const uint8_t*>(value);
  putText(stream, u"$[");
  for (size_t i = 0, n = ZRK::Kernel::binaryByteCount(bytes); i < n; ++i) {
    if (i > 0) putCharacter(stream, u',');
    writeHexBytes(stream, bytes + i, 1);
  }
  putCharacter(stream, u']');
}

void quotedText(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  self->methods()->toTextStream(self, stream, value, type);
}

void plainString(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  putText(stream, textOf(value));
}

void plainString8(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (writtenNull(stream, value, type)) return;
  writeText8(stream, reinterpret_cast<const char*>(value));
}

void plainCharacter(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary*) {
  putCharacter(stream, characterOf(value));
}

void noInlineText(const typeDescriptor* self, ROutputStreamImpl*, const void*, const typeLibrary*, uint32_t) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::inline2textStream", self->kindField());
}

void inlineStringText(const typeDescriptor*, ROutputStreamImpl* stream, const void* data, const typeLibrary* type,
                      uint32_t count) {
  if (writtenNull(stream, reinterpret_cast<Term>(data), type)) return;
  std::u16string_view units(static_cast<const char16_t*>(data), count);
  putCharacter(stream, u'"');
  writeEscaped(stream, units.substr(0, units.find(u'\0')), false);
  putCharacter(stream, u'"');
}

void inlineString8Text(const typeDescriptor*, ROutputStreamImpl* stream, const void* data, const typeLibrary* type,
                       uint32_t count) {
  if (writtenNull(stream, reinterpret_cast<Term>(data), type)) return;
  putCharacter(stream, u'"');
  writeText8(stream, static_cast<const char*>(data), count, count);
  putCharacter(stream, u'"');
}

void inlineBytesText(const typeDescriptor*, ROutputStreamImpl* stream, const void* data, const typeLibrary* type,
                     uint32_t count) {
  if (writtenNull(stream, reinterpret_cast<Term>(data), type)) return;
  writeHexBytes(stream, static_cast<const uint8_t*>(data), count);
}

void inlineUnionText(const typeDescriptor*, ROutputStreamImpl* stream, const void* data, const typeLibrary* type,
                     uint32_t) {
  if (writtenNull(stream, reinterpret_cast<Term>(data), type)) return;
  writeHexWord(stream, reinterpret_cast<Word>(data));
}

void inlineTermText(const typeDescriptor* self, ROutputStreamImpl* stream, const void* data, const typeLibrary* type,
                    uint32_t) {
  self->methods()->toTextStream(self, stream, reinterpret_cast<Term>(data), type);
}

}  // namespace ZRK::RunTime::text

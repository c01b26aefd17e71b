#include "runtime/support/text/formatWriters.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "runtime/kernel/runTimeError.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/stringTarget.h"
#include "runtime/support/text/numberTexts.h"
#include "runtime/support/text/padding.h"
#include "runtime/support/text/textOutput.h"
#include "runtime/support/text/textWriters.h"
#include "runtime/support/text/toString.h"

namespace ZRK::RunTime::text {
namespace {

using descriptors::readWord;

constexpr unsigned invalidFormatError = 312;
constexpr unsigned real32Precision = 7, real64Precision = 15;

// Raises 312 unless the directive's kind is none or one of letters.
void accept(const FormatDirective* d, std::u16string_view letters, const typeLibrary* type) {
  if (d->kind == FormatDirective::noKind || letters.find(d->kind) != std::u16string_view::npos) return;
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), invalidFormatError,
                                      {d->kind, descriptors::qualifiedTypeName(type->descriptor())});
}

bool isDecimalKind(char16_t kind) {
  return kind == FormatDirective::noKind || std::u16string_view(u"dDuU").find(kind) != std::u16string_view::npos;
}

// The text the unquoted writer makes of the value, as a string.
const char16_t* plainTextOf(const typeDescriptor* self, Term value, const typeLibrary* type) {
  RFastStringTarget target;
  self->methods()->toTextStreamUnquoted(self, target.stream(), value, type);
  return target.text();
}

void writeHexWithoutZeros(ROutputStreamImpl* stream, Word value) { putText(stream, hexDigits(value).view()); }

// The parts of a formatted real in output order: spaces in front, the
// sign ("-", a space standing for it, or none), zeros after the sign, the
// digits, the exponent, spaces behind.
struct RealParts {
  size_t frontSpaces = 0;
  char16_t sign = 0;
  size_t zeros = 0;
  std::string_view digits;
  std::string_view exponent;
  size_t backSpaces = 0;
};

// The text as the C library pads it under "%[-][0][width]" (its exponent of
// three digits counted in the width); then, without a given precision,
// trailing zeros of the digits are dropped down to one after the point
// (with a width, they come back as spaces in front); finally a negative
// value whose text after the sign is only zeros and points loses its sign
// (a space stands for it after spaces).
RealParts realParts(double value, std::string_view text, const FormatDirective& d) {
  RealParts p;
  bool negative = !text.empty() && text.front() == '-';
  std::string_view magnitude = negative ? text.substr(1) : text;
  size_t e = std::min(magnitude.find('e'), magnitude.size());
  p.digits = magnitude.substr(0, e);
  p.exponent = magnitude.substr(e);
  if (d.width > text.size()) {
    size_t fill = d.width - text.size();
    if (!d.rightAligned)
      p.backSpaces = fill;
    else if (d.zeroFill && std::isfinite(value))
      p.zeros = fill;
    else
      p.frontSpaces = fill;
  }
  if (!d.hasPrecision && p.digits.find('.') != std::string_view::npos) {
    size_t end = p.digits.size();
    while (end >= 2 && p.digits[end - 1] == '0' && p.digits[end - 2] != '.') --end;
    if (d.width != 0) p.frontSpaces += p.digits.size() - end;
    p.digits = p.digits.substr(0, end);
  }
  if (negative) p.sign = u'-';
  bool onlyZeros = p.backSpaces == 0 && p.exponent.empty() &&
                   p.digits.find_first_not_of("0.") == std::string_view::npos;
  if (negative && !std::isnan(value) && onlyZeros) p.sign = p.frontSpaces > 0 ? u' ' : 0;
  return p;
}

}  // namespace

void noFormat(const typeDescriptor* self, ROutputStreamImpl*, Term, const typeLibrary*, const FormatDirective*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::format_toTextStream", self->kindField());
}

void stringFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                  const FormatDirective* d) {
  accept(d, u"s", type);
  if (writtenNull(stream, value, type)) return;
  writePaddedText(stream, reinterpret_cast<const char16_t*>(value), *d);
}

void string8Format(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                   const FormatDirective* d) {
  accept(d, u"s", type);
  if (writtenNull(stream, value, type)) return;
  writePaddedText(stream, plainTextOf(self, value, type), *d);
}

void characterFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                     const FormatDirective* d) {
  accept(d, u"c", type);
  char16_t c = static_cast<char16_t>(value);
  writePaddedNumber(stream, {&c, 1}, false, *d, isDecimalKind(d->kind));
}

void integerFormat(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                   const FormatDirective* d) {
  accept(d, u"dDuUoOxX", type);
  if (self->numericSize() > 4 && writtenNull(stream, value, type)) return;
  descriptors::NumericValue v = descriptors::numericValueOf(self, value);
  // Negative values of the non-decimal kinds and of u, U: their two's
  // complement pattern of 32 bits, or 64 for 64-bit types.
  uint64_t pattern = v.size > 4 ? v.unsignedValue : static_cast<uint32_t>(v.unsignedValue);
  bool isSigned = v.kind == NumericKind::signedInteger;
  switch (d->kind) {
    case u'o':
    case u'O': writePaddedNumber(stream, octalDigits(pattern).view(), false, *d, false); return;
    case u'x':
    case u'X': writePaddedNumber(stream, hexDigits(pattern).view(), false, *d, false); return;
    case u'u':
    case u'U': writePaddedNumber(stream, decimalDigits(pattern).view(), false, *d, true); return;
    default: break;
  }
  bool negative = isSigned && v.signedValue < 0;
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v.signedValue) : v.unsignedValue;
  writePaddedNumber(stream, decimalDigits(magnitude).view(), negative, *d, true);
}

void realFormat(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                const FormatDirective* d) {
  accept(d, u"efg", type);
  if (self->numericSize() > 4 && writtenNull(stream, value, type)) return;
  descriptors::NumericValue v = descriptors::numericValueOf(self, value);
  unsigned precision = d->hasPrecision ? d->precision : v.size == 4 ? real32Precision : real64Precision;
  char letter = d->kind == FormatDirective::noKind ? 'f' : static_cast<char>(d->kind);
  RealText text(v.realValue, precision, letter);
  RealParts p = realParts(v.realValue, text.view(), *d);
  putRepeated(stream, u' ', p.frontSpaces);
  if (p.sign != 0) putCharacter(stream, p.sign);
  putRepeated(stream, u'0', p.zeros);
  writeAscii(stream, p.digits);
  writeAscii(stream, p.exponent);
  putRepeated(stream, u' ', p.backSpaces);
}

void wordFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                const FormatDirective* d) {
  accept(d, u"xX", type);
  if (d->kind == FormatDirective::noKind)
    writeHexWord(stream, value);
  else
    writePaddedNumber(stream, hexDigits(value).view(), false, *d, false);
}

void objectFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                  const FormatDirective* d) {
  accept(d, u"", type);
  writeHexWord(stream, value);
}

void predicateFormat(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                     const FormatDirective* d) {
  accept(d, u"P", type);
  if (static_cast<descriptors::TypeKind>(self->kindField()) == descriptors::TypeKind::zarnikArrowType) {
    if (writtenNull(stream, value, type)) return;
    value = readWord(reinterpret_cast<const void*>(value), 0);
  }
  writeHexWithoutZeros(stream, value);
}

void factDbFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                  const FormatDirective* d) {
  accept(d, u"", type);
  if (writtenNull(stream, value, type)) return;
  writeHexWithoutZeros(stream, readWord(reinterpret_cast<const void*>(value), 0));
}

void binaryFormat(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                  const FormatDirective* d) {
  accept(d, u"B", type);
  self->methods()->toTextStream(self, stream, value, type);
}

void anyFormat(const typeDescriptor* self, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
               const FormatDirective* d) {
  accept(d, u"", type);
  self->methods()->toTextStream(self, stream, value, type);
}

void termFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                const FormatDirective* d) {
  accept(d, u"", type);
  writePaddedText(stream, termToString(type, value), *d);
}

void inlineFormat(const typeDescriptor*, ROutputStreamImpl* stream, Term value, const typeLibrary* type,
                  const FormatDirective* d) {
  const typeLibrary* element = type->typeArgument(0);
  const typeDescriptor* e = element->descriptor();
  e->methods()->format_toTextStream(e, stream, value, element, d);
}

}  // namespace ZRK::RunTime::text

// The text forms of the kinds without functors read back: texts,
// characters, numbers, binaries, the reference kinds and universal values.
#include <charconv>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/stringRoutines.h"
#include "runtime/kernel/symbolTable.h"
#include "runtime/support/descriptors/knownTypeLibraries.h"
#include "runtime/support/descriptors/notOverloaded.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/objects/objectConversion.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/text/readingSteps.h"
#include "runtime/support/text/textOutput.h"
#include "runtime/support/text/textReaders.h"

namespace ZRK::RunTime::text {
namespace {

// A real's text is collected into this many characters at most (every
// character is taken only while there is room); a longer one is an
// invalid text.
constexpr size_t realTextCapacity = 400;

// The value of a digit of the base, or -1.
template <unsigned base>
int digitValue(char16_t d) {
  if constexpr (base == 16) return isHexDigit(d) ? static_cast<int>(hexValue(d)) : -1;
  unsigned value = static_cast<unsigned>(d) - u'0';
  return value < base ? static_cast<int>(value) : -1;
}

// Digits of the base from c on (c is one): magnitude at most limit, else
// 316. The base is a constant, so no step divides.
template <unsigned base>
bool readDigits(RInputStreamImpl* stream, char16_t c, uint64_t limit, bool raise, uint64_t* magnitude) {
  const uint64_t most = limit / base, lastDigit = limit % base;
  uint64_t value = 0;
  for (;;) {
    auto digit = static_cast<uint64_t>(digitValue<base>(c));
    if (value > most || (value == most && digit > lastDigit)) return arithmeticOverflow(raise);
    value = value * base + digit;
    if (!input::readChar(stream, &c)) break;
    if (digitValue<base>(c) < 0) {
      input::unread(stream);
      break;
    }
  }
  *magnitude = value;
  return true;
}

// The digits of an integer after its sign ("0x" hexadecimal, "0o" octal,
// else decimal): magnitude at most limit, else 316.
bool readMagnitude(RInputStreamImpl* stream, uint64_t limit, bool raise, uint64_t* magnitude) {
  char16_t c;
  if (!input::readChar(stream, &c)) return input::endOfStream(raise);
  if (c == u'0') {
    char16_t next;
    if (!input::readChar(stream, &next)) {
      *magnitude = 0;
      return true;
    }
    if (next == u'x' || next == u'X' || next == u'o' || next == u'O') {
      bool hexadecimal = (next | 0x20) == u'x';
      if (!input::readChar(stream, &c)) return input::endOfStream(raise);
      if ((hexadecimal ? digitValue<16>(c) : digitValue<8>(c)) < 0) return input::integerExpected(stream, c, raise);
      return hexadecimal ? readDigits<16>(stream, c, limit, raise, magnitude)
                         : readDigits<8>(stream, c, limit, raise, magnitude);
    }
    input::unread(stream);
  }
  if (digitValue<10>(c) < 0) return input::integerExpected(stream, c, raise);
  return readDigits<10>(stream, c, limit, raise, magnitude);
}

bool makeString(const char16_t* text, Term* out) {
  *out = reinterpret_cast<Term>(text);
  return true;
}

// "name(" word "," word ")" into a new two-word block.
bool readWordPair(RInputStreamImpl* stream, std::u16string_view keyword, const typeLibrary* type, bool raise,
                  Term* out) {
  if (readNullText(stream, out)) return true;
  Word words[2];
  if (!readKeyword(stream, keyword, type, raise)) return false;
  optionalChar(stream, u'(');
  if (!readHexWord(stream, raise, &words[0])) return false;
  optionalChar(stream, u',');
  if (!readHexWord(stream, raise, &words[1])) return false;
  optionalChar(stream, u')');
  void* block = ZRK::Kernel::AllocHeap(sizeof words);
  std::memcpy(block, words, sizeof words);
  *out = reinterpret_cast<Term>(block);
  return true;
}

// A string literal converted to 8-bit text by the code page; units it
// cannot convert become their low byte.
const char* eightBitText(const char16_t* text, size_t length) {
  size_t capacity = 3 * length + 1;
  auto* bytes = static_cast<char*>(ZRK::Kernel::AllocAtomicHeap(capacity));
  if (ZRK::Kernel::OSConvertUnicodeToANSI(text, bytes, capacity, ZRK::Kernel::systemCodePage) == 0) {
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(text[i]);
    bytes[length] = 0;
  }
  return bytes;
}

}  // namespace

bool noTextReader(const typeDescriptor* self, RInputStreamImpl*, const typeLibrary*, bool, Term*) {
  descriptors::notOverloaded("ZRK::RunTime::typeDescriptor::fromTextStream", self->kindField());
}

bool stringFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (readNullText(stream, out)) return true;
  const char16_t* text;
  size_t length;
  return readStringLiteral(stream, type, u"::string", raise, &text, &length) && makeString(text, out);
}

bool symbolFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                    Term* out) {
  if (!stringFromText(self, stream, type, raise, out)) return false;
  if (*out != 0) *out = reinterpret_cast<Term>(InsertSymbol(reinterpret_cast<const char16_t*>(*out)));
  return true;
}

bool string8FromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                     Term* out) {
  if (readNullText(stream, out)) return true;
  const char16_t* text;
  size_t length;
  if (!readStringLiteral(stream, type, u"::string8", raise, &text, &length)) return false;
  *out = reinterpret_cast<Term>(eightBitText(text, length));
  return true;
}

bool characterFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                       Term* out) {
  if (!expectChar(stream, u'\'', type, raise)) return false;
  char16_t c;
  if (!input::readChar(stream, &c)) return input::endOfStream(raise);
  if (c == u'\\') {
    char16_t letter;
    if (!input::readChar(stream, &letter)) return input::endOfStream(raise);
    if (letter == u'u') {
      c = 0;
      for (int i = 0; i < 4; ++i) {
        char16_t d;
        if (!input::readChar(stream, &d)) return input::endOfStream(raise);
        if (!isHexDigit(d)) return expectedSymbol(stream, u'\'', d, type, raise);
        c = static_cast<char16_t>(c * 16 + hexValue(d));
      }
    } else if (letter == u'\'') {
      c = letter;
    } else {
      c = escapedCharacter(letter);
      if (c == 0) return expectedSymbol(stream, u'\'', letter, type, raise);
    }
  }
  char16_t close;
  if (!input::readChar(stream, &close)) return input::endOfStream(raise);
  if (close != u'\'') return expectedSymbol(stream, u'\'', close, type, raise);
  *out = c;
  return true;
}

bool integerFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary*, bool raise,
                     Term* out) {
  bool wide = self->numericSize() == 8;
  bool isSigned = static_cast<NumericKind>(self->kindField()) == NumericKind::signedInteger;
  if (wide && readNullText(stream, out)) return true;
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  bool negative = false;
  if (c == u'-' && isSigned)
    negative = true;
  else if (c != u'+')
    input::unread(stream);
  uint64_t top = wide ? (isSigned ? uint64_t{INT64_MAX} : UINT64_MAX) : (isSigned ? uint64_t{INT32_MAX} : UINT32_MAX);
  uint64_t magnitude;
  if (!readMagnitude(stream, negative ? top + 1 : top, raise, &magnitude)) return false;
  uint64_t pattern = negative ? ~magnitude + 1 : magnitude;
  if (!wide && isSigned) pattern = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(pattern)));
  return descriptors::integerTermOf(self, pattern, raise, out);
}

bool realFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                  Term* out) {
  if (self->numericSize() == 8 && readNullText(stream, out)) return true;
  char text[realTextCapacity];
  size_t n = 0;
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  bool more = true;
  auto take = [&] {
    text[n++] = static_cast<char>(c);
    more = input::readChar(stream, &c);
  };
  auto isDigit = [&] { return more && c >= u'0' && c <= u'9'; };
  auto digits = [&] {
    while (isDigit() && n < realTextCapacity) take();
  };
  if (c == u'+' || c == u'-') {
    take();
    if (!more) return input::endOfStream(raise);
    if (!isDigit()) return input::integerExpected(stream, c, raise);
  }
  digits();
  if (more && c == u'.' && n < realTextCapacity) {
    take();
    digits();
  }
  if (more && (c == u'e' || c == u'E') && n < realTextCapacity) {
    take();
    if (more && (c == u'+' || c == u'-') && n < realTextCapacity) {
      take();
      if (!isDigit()) return more ? input::integerExpected(stream, c, raise) : input::endOfStream(raise);
    }
    digits();
  }
  if (more) input::unread(stream);
  auto invalid = [&] {
    char16_t shown[realTextCapacity];
    for (size_t i = 0; i < n; ++i) shown[i] = static_cast<unsigned char>(text[i]);
    return invalidText(type, {shown, n}, raise);
  };
  if (n == realTextCapacity) return invalid();
  // The collected text has strtod's form; from_chars takes no "+".
  const char* first = n > 0 && text[0] == '+' ? text + 1 : text;
  double value = 0;
  auto [end, error] = std::from_chars(first, text + n, value);
  if (error == std::errc::result_out_of_range) return arithmeticOverflow(raise);
  if (error != std::errc() || end != text + n) return invalid();
  return descriptors::realTermOf(self, value, raise, out);
}

bool binaryFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                    Term* out) {
  if (readNullText(stream, out)) return true;
  if (!expectChar(stream, u'$', type, raise)) return false;
  char16_t c;
  if (!input::readChar(stream, &c)) return input::endOfStream(raise);
  if (c != u'[') return expectedSymbol(stream, u'[', c, type, raise);
  // The bytes are collected as they are read: two digits, then "," or
  // "]"; more digits where a separator must stand are refused, so nothing
  // is read beyond the bytes the text holds.
  uint8_t* bytes = nullptr;
  size_t count = 0, capacity = 0;
  if (!input::skipWhite(stream, raise, &c)) return false;
  if (c != u']') {
    for (;;) {
      char16_t low;
      if (!isHexDigit(c)) return input::integerExpected(stream, c, raise);
      if (!input::readChar(stream, &low)) return input::endOfStream(raise);
      if (!isHexDigit(low)) return input::integerExpected(stream, low, raise);
      if (count == capacity) {
        capacity = capacity ? 2 * capacity : 64;
        auto* grown = static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(capacity));
        if (count) std::memcpy(grown, bytes, count);
        bytes = grown;
      }
      bytes[count++] = static_cast<uint8_t>(hexValue(c) * 16 + hexValue(low));
      if (!input::skipWhite(stream, raise, &c)) return false;
      if (c == u']') break;
      if (isHexDigit(c)) return input::integerExpected(stream, c, raise);
      if (c != u',') return expectedSymbol(stream, u']', c, type, raise);
      if (!input::skipWhite(stream, raise, &c)) return false;
    }
  }
  ZRK::Kernel::TBinary binary = ZRK::Kernel::CreateBinary(count, self->binaryIsAtomic());
  if (count) std::memcpy(binary, bytes, count);
  *out = reinterpret_cast<Term>(binary);
  return true;
}

bool wordFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary*, bool raise, Term* out) {
  Word word;
  if (!readHexWord(stream, raise, &word)) return false;
  *out = word;
  return true;
}

bool objectFromText(const typeDescriptor* self, RInputStreamImpl* stream, const typeLibrary*, bool raise, Term* out) {
  Word word;
  if (!readHexWord(stream, raise, &word)) return false;
  std::optional<const RObject*> object =
      objectConversion(self->interfaceScope(), reinterpret_cast<const RObject*>(word), raise);
  if (!object) return false;
  *out = reinterpret_cast<Term>(*object);
  return true;
}

bool ownPredicateFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise,
                          Term* out) {
  return readWordPair(stream, u"@obj_proc", type, raise, out);
}

bool factDbFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  return readWordPair(stream, u"@factDB", type, raise, out);
}

bool anyFromText(const typeDescriptor*, RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (readNullText(stream, out)) return true;
  if (!readKeyword(stream, u"@any", type, raise)) return false;
  optionalChar(stream, u'(');
  Word address;
  if (!readHexWord(stream, raise, &address)) return false;
  const typeLibrary* valueType = descriptors::knownTypeLibrary(address);
  if (valueType == nullptr) return invalidText(type, input::contextExcerpt(stream), raise);
  optionalChar(stream, u',');
  Term value;
  if (!readTextTerm(stream, valueType, raise, &value)) return false;
  optionalChar(stream, u')');
  const typeDescriptor* d = valueType->descriptor();
  *out = reinterpret_cast<Term>(d->methods()->toAny(d, valueType, value));
  return true;
}

}  // namespace ZRK::RunTime::text

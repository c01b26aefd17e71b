#include "runtime/support/text/readingSteps.h"

#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemHelpers.h"
#include "runtime/support/descriptors/packedValues.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/runStrings.h"
#include "runtime/support/streams/inputStream.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/textOutput.h"

namespace ZRK::RunTime::text {
namespace {

constexpr unsigned invalidStringError = 303;
constexpr unsigned unknownFunctorError = 309;
constexpr unsigned overflowError = 316;
constexpr unsigned invalidTextError = 322;
constexpr unsigned expectedSymbolError = 327;

bool unknownFunctor(RInputStreamImpl* stream, std::u16string_view found, const typeLibrary* type, bool raise) {
  if (!raise) return false;
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), unknownFunctorError,
                                      {found, domainName(type), input::contextExcerpt(stream)});
}

// The characters up to the end character of a verbatim literal; the end
// character written twice stands for one.
bool readVerbatim(RInputStreamImpl* stream, char16_t end, bool raise, input::TextCollector* text) {
  char16_t c;
  for (;;) {
    if (!input::readChar(stream, &c)) return input::endOfStream(raise);
    if (c != end) {
      text->append(c);
      continue;
    }
    char16_t next;
    if (!input::readChar(stream, &next)) return true;
    if (next == end) {
      text->append(end);
      continue;
    }
    input::unread(stream);
    return true;
  }
}

// Four hexadecimal digits after "\u"; false when one is not.
bool readCodeUnit(RInputStreamImpl* stream, bool raise, char16_t* unit) {
  *unit = 0;
  for (int i = 0; i < 4; ++i) {
    char16_t c;
    if (!input::readChar(stream, &c)) return input::endOfStream(raise);
    if (!isHexDigit(c)) return input::integerExpected(stream, c, raise);
    *unit = static_cast<char16_t>(*unit * 16 + hexValue(c));
  }
  return true;
}

bool readQuoted(RInputStreamImpl* stream, const char16_t* domain, bool raise, input::TextCollector* text) {
  char16_t c;
  for (;;) {
    if (!input::readChar(stream, &c)) return input::endOfStream(raise);
    if (c == u'"') return true;
    if (c != u'\\') {
      text->append(c);
      continue;
    }
    char16_t letter;
    if (!input::readChar(stream, &letter)) return input::endOfStream(raise);
    if (letter == u'u') {
      char16_t unit;
      if (!readCodeUnit(stream, raise, &unit)) return false;
      text->append(unit);
      continue;
    }
    char16_t escaped = escapedCharacter(letter);
    if (escaped == 0) {
      if (!raise) return false;
      char16_t escape[2] = {u'\\', letter};
      ZRK::Kernel::RunTimeErrorFromModule(runModule(), invalidStringError, {domain, std::u16string_view(escape, 2)});
    }
    text->append(escaped);
  }
}

}  // namespace

const char16_t* domainName(const typeLibrary* type) {
  const typeDescriptor* d = type->descriptor();
  if (static_cast<descriptors::TypeKind>(d->kindField()) == descriptors::TypeKind::packedCompoundType &&
      descriptors::isListDomain(d))
    return descriptors::typeLibraryText(type);
  return descriptors::qualifiedTypeName(d);
}

bool expectedSymbol(RInputStreamImpl* stream, char16_t expected, char16_t got, const typeLibrary* type, bool raise) {
  if (!raise) return false;
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), expectedSymbolError,
                                      {expected, got, domainName(type), input::contextExcerpt(stream)});
}

bool invalidText(const typeLibrary* type, std::u16string_view text, bool raise) {
  if (!raise) return false;
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), invalidTextError, {domainName(type), text});
}

bool arithmeticOverflow(bool raise) {
  if (raise) ZRK::Kernel::RunTimeErrorFromModule(runModule(), overflowError);
  return false;
}

bool expectChar(RInputStreamImpl* stream, char16_t expected, const typeLibrary* type, bool raise) {
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  return c == expected || expectedSymbol(stream, expected, c, type, raise);
}

void optionalChar(RInputStreamImpl* stream, char16_t c) {
  char16_t next;
  if (input::peekNonWhite(stream, &next) && next == c) stream->position += 2;
}

bool continuesName(char16_t c) { return c == u'_' || ZRK::Kernel::IsCharAlphaNumerical(c); }

bool readKeyword(RInputStreamImpl* stream, std::u16string_view keyword, const typeLibrary* type, bool raise) {
  char16_t read[16];
  size_t n = 0;
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  for (;;) {
    read[n++] = c;
    if (ZRK::Kernel::OSConvertCharToLowerCase(c) != ZRK::Kernel::OSConvertCharToLowerCase(keyword[n - 1]))
      return unknownFunctor(stream, {read, n}, type, raise);
    if (n == keyword.size()) break;
    if (!input::readChar(stream, &c)) return unknownFunctor(stream, {read, n}, type, raise);
  }
  if (!input::readChar(stream, &c)) return true;
  if (continuesName(c)) {
    read[n++] = c;
    return unknownFunctor(stream, {read, n}, type, raise);
  }
  input::unread(stream);
  return true;
}

bool readHexWord(RInputStreamImpl* stream, bool raise, Word* value) {
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  if (!isHexDigit(c)) return input::integerExpected(stream, c, raise);
  Word v = 0;
  for (;;) {
    if (v > (~Word{0} >> 4)) return arithmeticOverflow(raise);
    v = v * 16 + hexValue(c);
    if (!input::readChar(stream, &c)) break;
    if (!isHexDigit(c)) {
      input::unread(stream);
      break;
    }
  }
  *value = v;
  return true;
}

bool readNullText(RInputStreamImpl* stream, Term* out) {
  if (!input::allowsNull(stream)) return false;
  static constexpr std::u16string_view null = u"<NULL>";
  char16_t c;
  if (!input::peekNonWhite(stream, &c)) return false;
  size_t matched = 0;
  while (matched < null.size() && input::readChar(stream, &c) && c == null[matched]) ++matched;
  if (matched == null.size()) {
    *out = 0;
    return true;
  }
  // Step back over what was read (the differing character too).
  size_t read = matched + (matched < null.size() && c != null[matched] ? 1 : 0);
  for (size_t i = 0; i < read; ++i) input::ungetChar(stream);
  return false;
}

bool readTextTerm(RInputStreamImpl* stream, const typeLibrary* type, bool raise, Term* out) {
  if (stream->depth >= maximalNesting) return invalidText(type, input::contextExcerpt(stream), raise);
  ++stream->depth;
  const typeDescriptor* d = type->descriptor();
  bool read = d->methods()->fromTextStream(d, stream, type, raise, out);
  --stream->depth;
  return read;
}

bool readStringLiteral(RInputStreamImpl* stream, const typeLibrary* type, const char16_t* domain, bool raise,
                       const char16_t** text, size_t* length) {
  char16_t c;
  if (!input::skipWhite(stream, raise, &c)) return false;
  input::TextCollector collected;
  if (c == u'"') {
    if (!readQuoted(stream, domain, raise, &collected)) return false;
  } else if (c == u'\'') {
    for (;;) {
      if (!input::readChar(stream, &c)) return input::endOfStream(raise);
      if (c == u'\'') break;
      collected.append(c);
    }
  } else if (c == u'@') {
    char16_t delimiter;
    if (!input::readChar(stream, &delimiter)) return input::endOfStream(raise);
    if (ZRK::RunTime::isDisabledAsSharpSequenceBegin(delimiter)) return expectedSymbol(stream, u'"', u'@', type, raise);
    if (!readVerbatim(stream, ZRK::RunTime::getSharpSequenceEndBound(delimiter), raise, &collected)) return false;
  } else {
    return expectedSymbol(stream, u'"', c, type, raise);
  }
  *length = collected.count;
  *text = collected.text();
  return true;
}

}  // namespace ZRK::RunTime::text

#include "runtime/support/text/textOutput.h"

#include <algorithm>
#include <cstring>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/stringRoutines.h"
#include "runtime/support/descriptors/typeLibrary.h"
#include "runtime/support/descriptors/typeNames.h"
#include "runtime/support/text/numberTexts.h"

namespace ZRK::RunTime::text {
namespace {

constexpr size_t stackUnits = 256;

// The escapes by letter: {character, letter}. The single quote is escaped
// only in character literals.
constexpr struct {
  char16_t character;
  char16_t letter;
} escapes[] = {{u'\n', u'n'}, {u'\t', u't'}, {u'\r', u'r'}, {u'"', u'"'}, {u'\\', u'\\'}};

// The escape letter of a character, or 0.
char16_t escapeLetter(char16_t c, bool characterLiteral) {
  for (const auto& e : escapes)
    if (e.character == c) return e.letter;
  return characterLiteral && c == u'\'' ? u'\'' : 0;
}

bool isCodeEscaped(char16_t c, bool characterLiteral) {
  return c == 0xFFFE || c == 0xFEFF || (characterLiteral && c == 0);
}

// A block of at least units UTF-16 units: the stack buffer, or an atomic
// block of the collected heap (a raise in the x86 build leaves no malloc'd
// memory behind).
char16_t* unitsFor(size_t units, char16_t* stack) {
  if (units <= stackUnits) return stack;
  return static_cast<char16_t*>(ZRK::Kernel::AllocAtomicHeap(units * 2));
}

}  // namespace

char16_t escapedCharacter(char16_t letter) {
  for (const auto& e : escapes)
    if (e.letter == letter) return e.character;
  return 0;
}

bool writtenNull(ROutputStreamImpl* stream, Term value, const typeLibrary* type) {
  if (value != 0) return false;
  if (!allowsNull(stream))
    ZRK::Kernel::InternalError(descriptors::heapText(
        {u"toTextStream: a null reference of the type '", descriptors::qualifiedTypeName(type->descriptor()), u"'"}));
  putText(stream, u"<NULL>");
  return true;
}

void writeHexWord(ROutputStreamImpl* stream, Word value) {
  putText(stream, hexDigits(value, 2 * sizeof(Word)).view());
}

void writeHexBytes(ROutputStreamImpl* stream, const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) putText(stream, hexDigits(bytes[i], 2).view());
}

void writeEscaped(ROutputStreamImpl* stream, std::u16string_view text, bool characterLiteral) {
  size_t runStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    char16_t letter = escapeLetter(c, characterLiteral);
    bool coded = letter == 0 && isCodeEscaped(c, characterLiteral);
    if (letter == 0 && !coded) continue;
    putText(stream, text.substr(runStart, i - runStart));
    putCharacter(stream, u'\\');
    if (coded) {
      putCharacter(stream, u'u');
      putText(stream, hexDigits(c, 4).view());
    } else {
      putCharacter(stream, letter);
    }
    runStart = i + 1;
  }
  putText(stream, text.substr(runStart));
}

void writeText8(ROutputStreamImpl* stream, const char* text, size_t maxBytes, size_t maxUnits) {
  size_t bytes = maxBytes == SIZE_MAX ? std::strlen(text) : strnlen(text, maxBytes);
  char stackBytes[stackUnits];
  const char* terminated = text;
  if (bytes == maxBytes) {  // no terminator within the bound: a terminated copy
    char* copy = bytes < stackUnits ? stackBytes : static_cast<char*>(ZRK::Kernel::AllocAtomicHeap(bytes + 1));
    std::memcpy(copy, text, bytes);
    copy[bytes] = 0;
    terminated = copy;
  }
  char16_t stack[stackUnits];
  char16_t* units = unitsFor(bytes + 1, stack);
  size_t written = ZRK::Kernel::OSConvertAnsiToUnicode(terminated, units, bytes + 1, ZRK::Kernel::systemCodePage);
  size_t count;
  if (written > 0) {
    count = written - 1;
  } else {
    std::transform(terminated, terminated + bytes, units, [](char b) { return static_cast<char16_t>(static_cast<uint8_t>(b)); });
    count = bytes;
  }
  putText(stream, {units, std::min(count, maxUnits)});
}

void writeAscii(ROutputStreamImpl* stream, std::string_view text) {
  char16_t units[64];
  while (!text.empty()) {
    size_t n = std::min(text.size(), std::size(units));
    std::transform(text.begin(), text.begin() + n, units, [](char c) { return static_cast<char16_t>(c); });
    putText(stream, {units, n});
    text.remove_prefix(n);
  }
}

}  // namespace ZRK::RunTime::text

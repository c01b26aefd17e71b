#include "runtime/kernel/stringRoutines.h"

#include <cstring>
#include <string>
#include <string_view>

#include "foundation/ustring.h"

namespace ZRK::Kernel {

namespace {

using Units = std::char_traits<char16_t>;

bool knownCodePage(unsigned codePage) { return codePage == systemCodePage || codePage == utf8CodePage; }

template <typename Char>
size_t copyWithTerminator(const std::basic_string<Char>& text, Char* destination, size_t room) {
  if (text.size() + 1 > room) return 0;
  std::memcpy(destination, text.c_str(), (text.size() + 1) * sizeof(Char));
  return text.size() + 1;
}

}  // namespace

void OSCopyMemory(void* destination, const void* source, size_t n) { std::memcpy(destination, source, n); }
void OSMoveMemory(void* destination, const void* source, size_t n) { std::memmove(destination, source, n); }
void OSFillMemory(void* destination, size_t n, unsigned char byte) { std::memset(destination, byte, n); }
void OSZeroMemory(void* destination, size_t n) { std::memset(destination, 0, n); }

size_t OSlstrlen(const char16_t* text) { return text ? Units::length(text) : 0; }
size_t OSlstrlenA(const char* text) { return text ? std::strlen(text) : 0; }

char16_t* OSlstrcpy(char16_t* destination, const char16_t* source) {
  Units::copy(destination, source, Units::length(source) + 1);
  return destination;
}

char16_t* OSlstrcat(char16_t* destination, const char16_t* source) {
  OSlstrcpy(destination + Units::length(destination), source);
  return destination;
}

char16_t* OSlstrcpyn(char16_t* destination, const char16_t* source, size_t n) {
  if (n == 0) return destination;
  size_t i = 0;
  for (; i + 1 < n && source[i]; ++i) destination[i] = source[i];
  destination[i] = 0;
  return destination;
}

int OSCompareStrings(const char16_t* a, const char16_t* b) { return std::u16string_view(a).compare(b); }
int OSCompareStringsA(const char* a, const char* b) { return std::strcmp(a, b); }

size_t OSConvertUnicodeToANSI(const char16_t* text, char* destination, size_t destinationBytes, unsigned codePage) {
  if (!knownCodePage(codePage)) return 0;
  auto converted = zrk::tryToUtf8(text);
  return converted ? copyWithTerminator(*converted, destination, destinationBytes) : 0;
}

size_t OSConvertAnsiToUnicode(const char* text, char16_t* destination, size_t destinationCharacters,
                              unsigned codePage) {
  if (!knownCodePage(codePage)) return 0;
  auto converted = zrk::tryFromUtf8(text);
  return converted ? copyWithTerminator(*converted, destination, destinationCharacters) : 0;
}

size_t OSCharConvertUnicodeToANSI(char16_t c, char* destination, unsigned codePage) {
  if (!knownCodePage(codePage) || c > 0x7F) return 0;
  *destination = static_cast<char>(c);
  return 1;
}

}  // namespace ZRK::Kernel

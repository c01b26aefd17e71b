#include "runtime/kernel/systemHelpers.h"

#include <cstring>
#include <string_view>

#include "platform/charClass.h"
#include "runtime/kernel/collectedHeap.h"
#include "platform/memoryAccess.h"
#include "runtime/kernel/systemApiError.h"

namespace ZRK::Kernel {

using zrk::platform::isReadable;

namespace {

int sign(int value) { return (value > 0) - (value < 0); }

template <typename Char>
bool badString(const Char* text, size_t maximalLength) {
  for (size_t i = 0; i < maximalLength; ++i) {
    if (!isReadable(text + i, sizeof(Char))) return true;
    if (text[i] == 0) return false;
  }
  return false;
}

}  // namespace

int OSCompareMemory(const void* a, const void* b, size_t n) { return sign(std::memcmp(a, b, n)); }

int OSCompareStringsIgnoreCase(const char16_t* a, const char16_t* b) {
  return sign(zrk::platform::compareNoCase(a, b));
}

char16_t OSConvertCharToLowerCase(char16_t c) { return zrk::platform::toLower(c); }

char16_t* OSConvertStringToLowerCase(const char16_t* text) {
  char16_t* copy = CopyStringToHeap(text);
  for (char16_t* p = copy; *p; ++p) *p = zrk::platform::toLower(*p);
  return copy;
}

bool IsCharWhiteSpace(char16_t c) { return zrk::platform::isSpace(c); }
bool IsCharLowerCase(char16_t c) { return zrk::platform::isLower(c); }
bool IsValid1stFunctorName(char16_t c) { return c == u'@' || zrk::platform::isLower(c); }
bool IsCharAlphaNumerical(char16_t c) { return zrk::platform::isAlpha(c) || zrk::platform::isDigit(c); }

bool OSIsBadReadPtr(const void* address, size_t size) { return !isReadable(address, size); }
bool OSIsBadCodePtr(const void* address) { return !isReadable(address, 1); }
bool OSIsBadStringPtr(const char16_t* text, size_t maximalLength) { return badString(text, maximalLength); }
bool OSIsBadStringAPtr(const char* text, size_t maximalLength) { return badString(text, maximalLength); }

int OSProtectWrite(void* address, size_t size) {
  int previous = zrk::platform::pageProtection(address);
  if (!zrk::platform::protectPages(address, size, zrk::platform::readWriteExecuteProtection()))
    SystemAPIError("VirtualProtect");
  return previous;
}

void OSProtectRestore(void* address, size_t size, int protection) {
  if (!zrk::platform::protectPages(address, size, protection)) SystemAPIError("VirtualProtect");
}

}  // namespace ZRK::Kernel

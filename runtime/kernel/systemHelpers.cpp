#include "runtime/kernel/systemHelpers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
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

struct PageRange {
  void* start;
  size_t size;
};

PageRange pagesOf(void* address, size_t size) {
  uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  uintptr_t start = reinterpret_cast<uintptr_t>(address) & ~(page - 1);
  uintptr_t end = (reinterpret_cast<uintptr_t>(address) + size + page - 1) & ~(page - 1);
  return {reinterpret_cast<void*>(start), end - start};
}

// The protection of the mapping that holds address, as mprotect flags.
int currentProtection(const void* address) {
  int protection = PROT_READ | PROT_WRITE | PROT_EXEC;
  if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
    unsigned long low, high;
    char flags[5];
    auto a = reinterpret_cast<uintptr_t>(address);
    while (std::fscanf(maps, "%lx-%lx %4s %*[^\n]", &low, &high, flags) == 3) {
      if (a >= low && a < high) {
        protection = (flags[0] == 'r' ? PROT_READ : 0) | (flags[1] == 'w' ? PROT_WRITE : 0) |
                     (flags[2] == 'x' ? PROT_EXEC : 0);
        break;
      }
    }
    std::fclose(maps);
  }
  return protection;
}

void protect(void* address, size_t size, int protection) {
  PageRange pages = pagesOf(address, size);
  if (mprotect(pages.start, pages.size, protection) != 0) SystemAPIError("VirtualProtect");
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
  int previous = currentProtection(address);
  protect(address, size, PROT_READ | PROT_WRITE | PROT_EXEC);
  return previous;
}

void OSProtectRestore(void* address, size_t size, int protection) { protect(address, size, protection); }

}  // namespace ZRK::Kernel

// Small helpers the kernel offers compiled code in place of system calls:
// memory comparison, character classes, case mapping, readability checks
// and page protection. Character classes and case come from the frozen
// table of the platform layer, never from the C library's locale.
#pragma once

#include <cstddef>

namespace ZRK::Kernel {

// -1, 0 or 1: the first differing byte, as unsigned values, decides.
int OSCompareMemory(const void* a, const void* b, size_t n);
// -1, 0 or 1, ignoring case over the whole texts.
int OSCompareStringsIgnoreCase(const char16_t* a, const char16_t* b);
char16_t OSConvertCharToLowerCase(char16_t c);
// A lower-cased copy on the collected heap.
char16_t* OSConvertStringToLowerCase(const char16_t* text);

bool IsCharWhiteSpace(char16_t c);
bool IsCharLowerCase(char16_t c);
// A lower-case letter or the at sign.
bool IsValid1stFunctorName(char16_t c);
bool IsCharAlphaNumerical(char16_t c);

bool OSIsBadReadPtr(const void* address, size_t size);
bool OSIsBadCodePtr(const void* address);
bool OSIsBadStringPtr(const char16_t* text, size_t maximalLength);
bool OSIsBadStringAPtr(const char* text, size_t maximalLength);

// Makes the pages of [address, address + size) readable, writable and
// executable and answers their previous protection; raises error 13 naming
// "VirtualProtect" when the system refuses.
int OSProtectWrite(void* address, size_t size);
void OSProtectRestore(void* address, size_t size, int protection);

}  // namespace ZRK::Kernel

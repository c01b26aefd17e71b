// The kernel's memory and string routines for compiled code: copies, fills,
// zero-terminated text lengths, copies and comparisons, and conversions
// between UTF-16 and 8-bit texts.
//
// Texts compare by code unit. The 8-bit code pages this platform knows are
// UTF-8 (65001) and the system's default (0, CP_ACP), which is UTF-8 here;
// a conversion with any other code page, or of a text the code page cannot
// hold, fails with 0.
#pragma once

#include "foundation/callingConvention.h"

#include <cstddef>

namespace ZRK::Kernel {

inline constexpr unsigned systemCodePage = 0;
inline constexpr unsigned utf8CodePage = 65001;

void OSCopyMemory(void* destination, const void* source, size_t n);
void OSMoveMemory(void* destination, const void* source, size_t n);
void OSFillMemory(void* destination, size_t n, unsigned char byte);
void OSZeroMemory(void* destination, size_t n);

size_t ZRK_STDCALL OSlstrlen(const char16_t* text);
size_t ZRK_STDCALL OSlstrlenA(const char* text);
char16_t* OSlstrcpy(char16_t* destination, const char16_t* source);
char16_t* OSlstrcat(char16_t* destination, const char16_t* source);
// Copies at most n - 1 characters and always terminates (n > 0).
char16_t* OSlstrcpyn(char16_t* destination, const char16_t* source, size_t n);
int OSCompareStrings(const char16_t* a, const char16_t* b);
int OSCompareStringsA(const char* a, const char* b);

// The whole text with its terminator; answers the bytes (characters)
// written, 0 when it does not fit or cannot be converted.
size_t OSConvertUnicodeToANSI(const char16_t* text, char* destination, size_t destinationBytes, unsigned codePage);
size_t OSConvertAnsiToUnicode(const char* text, char16_t* destination, size_t destinationCharacters,
                              unsigned codePage);
// One character into one byte: 1, or 0 when it needs more than one.
size_t OSCharConvertUnicodeToANSI(char16_t c, char* destination, unsigned codePage);

}  // namespace ZRK::Kernel

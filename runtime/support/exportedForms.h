// The forms of zrkRun's routines that compiled code calls by link name,
// where they differ from the C++ forms other C++ code uses: texts and
// binaries are given by their first character or data byte (a binary's
// size word before it), results are new blocks of the collected heap, and a
// routine that hands back its argument unchanged returns the same object
// (or a pointer into it, which the collector keeps alive as an interior
// pointer).
//
// New strings are allocated under memory-profile context 10 ("String"),
// new binaries and the compact text of a binary under 11 ("Binary"), and
// only while the profiler records. They use the C convention unless marked.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/numericDescriptor.h"
#include "runtime/support/stringLexer.h"

namespace ZRK::RunTime::exported {

using ZRK::Kernel::TBinary;

// Strings.
const char16_t* create(uint32_t n);
// Raises 305 when fill is empty and n is not 0.
const char16_t* create(uint32_t n, const char16_t* fill);
const char* create8(uint32_t n);
bool search(const char16_t* s, const char16_t* pattern, uint32_t* position);
bool searchch(const char16_t* s, char16_t c, uint32_t* position);
bool searchBack(const char16_t* s, const char16_t* pattern, uint32_t* position);
uint32_t searchBackCh(const char16_t* s, char16_t c);
// s itself when nothing is replaced.
const char16_t* replace(const char16_t* s, const char16_t* find, const char16_t* replacement, int caseMode,
                        bool firstOnly);
const char16_t* replace(const char16_t* s, const char16_t* find, const char16_t* replacement, int caseMode,
                        bool firstOnly, uint32_t* count);
// A pointer into s.
const char16_t* trimFront(const char16_t* s);
// s itself when it has no trailing white space.
const char16_t* trimLast(const char16_t* s);
// s itself when it is white space only.
const char16_t* trimInner(const char16_t* s);
bool isAlpha(const char16_t* s);
int compareN(const char16_t* a, const char16_t* b, uint32_t n);
// The token is a new string, or a pointer into s when it reaches the end
// of the text; rest points into s. False when only white space remains.
bool frontToken(const char16_t* s, const char16_t** token, const char16_t** rest);
// The string lexer in the standard platform convention; the match answers
// the language's boolean (1 false, 2 true).
token ZRK_STDCALL stringLexerGetNextToken(stringLexerState& state);
uintptr_t ZRK_STDCALL stringLexerTryMatch(stringLexerState& state, const char16_t* text);
// BSTRs: the 32-bit byte count before the characters gives their length (a
// null BSTR is empty). toString writes the escaped form, without a
// terminator, into a buffer the caller sized with getZarnikStringLength.
uint32_t getZarnikStringLength(const char16_t* bstr);
void toString(const char16_t* bstr, char16_t* buffer);
// A new BSTR (an automation string of platform/automationString, which the
// caller frees) holding the unescaped characters of s.
char16_t* toBstr(const char16_t* s);

// Binaries.
TBinary CompressBinary(const uint8_t* binary);
TBinary ExpandBinary(const uint8_t* compressed);
TBinary ExpandBinaryNonAtomic(const uint8_t* compressed);
// The byte-pointer entry points: the current format only.
TBinary compressBinary(const uint8_t* binary);
TBinary expandBinary(const uint8_t* compressed);
const char16_t* toStringCompact(const uint8_t* binary);
uint32_t Crc32Binary_i(const uint8_t* binary);
uint32_t Crc32Binary_ii(const uint8_t* binary, uint32_t previous);

#if defined(ZRK_X86)
// Routines that fail: they return to the caller's newest backtrack point
// (Run_Fail), so they exist only where compiled code runs. Without a
// backtrack point the failure is run-time error 17.
uint32_t searchForChar(const char16_t* s, char16_t c, uint32_t count);
uint32_t searchForChar8(const char* s, char c, uint32_t count);
void tryCheckPosition(uint32_t count, const char16_t* s);
// Raises 330 or fails (raise 0) when the string does not fit the field;
// the standard platform convention.
void ZRK_STDCALL stringOverrunCheckEx(const void* string, uint32_t capacity, uint32_t charSize, int raise);
uint32_t binarySearch(const uint8_t* data, uint32_t dataLength, const uint8_t* pattern, uint32_t patternLength);
// New binaries under context 11 (atomic) and 20 (scanned).
TBinary toBinaryCompact(const char16_t* text);
TBinary toBinaryCompactNonAtomic(const char16_t* text);

// Checked conversions between numeric domains given by their descriptor
// records, in the standard platform convention: with raise not 0 (true) a
// failed check raises 302, otherwise it fails. The letters name the source
// and target kinds (I signed, U unsigned, R real); integers of up to 4 bytes
// travel as 32-bit words.
int32_t ZRK_STDCALL ConvertExII(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, int32_t value, int raise);
uint32_t ZRK_STDCALL ConvertExIU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, int32_t value, int raise);
double ZRK_STDCALL ConvertExIR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, int32_t value, int raise);
int32_t ZRK_STDCALL ConvertExUI(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, uint32_t value, int raise);
uint32_t ZRK_STDCALL ConvertExUU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, uint32_t value, int raise);
double ZRK_STDCALL ConvertExUR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, uint32_t value, int raise);
int32_t ZRK_STDCALL ConvertExRI(const numericTypeDescriptor_internal* source,
                                const numericTypeDescriptor_internal* target, double value, int raise);
uint32_t ZRK_STDCALL ConvertExRU(const numericTypeDescriptor_internal* source,
                                 const numericTypeDescriptor_internal* target, double value, int raise);
double ZRK_STDCALL ConvertExRR(const numericTypeDescriptor_internal* source,
                               const numericTypeDescriptor_internal* target, double value, int raise);
// Any domain to any other, the result stored at out with the target's width.
void ZRK_STDCALL universalNumericConvert4_ex(const numericTypeDescriptor_internal* source,
                                            const numericTypeDescriptor_internal* target, int32_t value, void* out,
                                            bool raise);
void ZRK_STDCALL universalNumericConvert8_ex(const numericTypeDescriptor_internal* source,
                                            const numericTypeDescriptor_internal* target, int64_t value, void* out,
                                            bool raise);
// 302 for a value generated code found outside the target's range.
[[noreturn]] void ZRK_STDCALL ErrorRangeSigned(const numericTypeDescriptor_internal* target, int32_t value);
[[noreturn]] void ZRK_STDCALL ErrorRangeUnsigned(const numericTypeDescriptor_internal* target, uint32_t value);
#endif

}  // namespace ZRK::RunTime::exported

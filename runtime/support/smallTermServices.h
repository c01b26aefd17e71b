// Small self-contained services that generated code and the other
// deliverables call: packed source positions, strings copied into
// fixed-size fields, stores of a given width, 80-bit reals, term sizes.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime {

// line << 12 | the column's low 12 bits; no clamping (a column of 4096
// packs as 0, lines above 1048575 lose their high bits).
inline uint32_t packCursor(uint32_t line, uint32_t column) { return line << 12 | (column & 0xFFF); }
inline void unpackCursor(uint32_t packed, uint32_t& line, uint32_t& column) {
  line = packed >> 12;
  column = packed & 0xFFF;
}

// The string (zero-terminated, of characters of charSize bytes: 2 for
// UTF-16, 1 for 8-bit) must be shorter than capacity characters; else
// error 330 with length + 1 and the capacity when raise is set, failure
// otherwise.
bool stringOverrunCheckEx(const void* string, uint32_t capacity, uint32_t charSize, bool raise);

// The same check, always raising (the destination untouched then); then
// copies the string with its terminator and zero-fills the field up to
// capacity characters.
void copyString2inline(void* destination, const void* string, uint32_t capacity, uint32_t charSize);

void setMemory8(void* address, uint8_t value);
void setMemory16(void* address, uint16_t value);
void setMemory32(void* address, uint32_t value);
void setMemory64(void* address, double value);

// The 80-bit extended real at address, rounded to a double. (The exported
// routine stores it in a new 8-byte atomic block of the collected heap and
// passes the block's address back through its out argument.)
double getReal10_Zarnik(const void* address);

// The descriptor's sizeOfTerm: strings and symbols (length + 1) x 2,
// string8 length + 1, binaries their size word (byte count + 4), every
// other kind the size of its domain's values.
uint32_t ZRK_STDCALL sizeOfTerm(const typeLibrary* type, void* term);

// The descriptor's sizeOfDomain: the bytes of a value of the type.
uint32_t ZRK_STDCALL sizeOfDomain(const typeLibrary* type);

// A new list cell for an element of the type: one whose head the collector
// scans when the type's values hold pointers, else one whose head it does
// not scan. Raises 206 when the heap is exhausted.
ZRK::Kernel::ListCell* ZRK_STDCALL AllocListElementByTypeP(const typeLibrary* elementType);

}  // namespace ZRK::RunTime

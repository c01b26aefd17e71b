// The symbol table: one process-wide table that maps a UTF-16 text to its
// unique symbol, so that symbols compare and hash by address everywhere.
//
// Open addressing over a hash array (pointer-free) and a parallel array of
// string pointers (which keeps the symbols alive), grown to capacity x 2 + 1
// when the count passes 70 % (1087, 2175, 4351, ...). A lookup of an
// existing symbol takes no lock and allocates nothing: growth publishes a new
// generation (capacity, limit and both arrays) through one pointer.
// Insertions run under one lock.
//
// These are zrkRun's exports (ZRK::RunTime); they live beside the collected
// heap they are built on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"

namespace ZRK::RunTime {

inline constexpr uint32_t initialSymbolCapacity = 1087;

// The hash of n UTF-16 units; never 0. The compiler's file fingerprints and
// output file names use the same value.
uint32_t hashUnits(const char16_t* units, size_t n);
inline uint32_t hashUnits(std::u16string_view text) { return hashUnits(text.data(), text.size()); }

uint32_t ZRK_STDCALL HashValueString(const char16_t* text);
void HashValueString_Zarnik(const char16_t* text, uint32_t* result);

// The symbol for text; a copy becomes the symbol when the text is new.
const char16_t* ZRK_STDCALL InsertSymbol(const char16_t* text);
// The symbol for the first length characters of text.
const char16_t* ZRK_STDCALL InsertSymbolWithLength(const char16_t* text, size_t length);
// Module registration: when copy is false the given text itself becomes the
// symbol (an image that stays loaded).
const char16_t* insertSymbol(const char16_t* text, bool copy);

struct SymbolTableStatistics {
  uint32_t capacity;
  uint32_t limit;
  uint32_t count;
};
SymbolTableStatistics symbolTableStatistics();

}  // namespace ZRK::RunTime

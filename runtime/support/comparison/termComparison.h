// The total order of the terms of every type: the compare slot of each
// type-descriptor class, the bounded comparison of inline values, and the
// comparisons that compiled code calls directly.
//
// Before anything kind-specific, two identical terms are equal, and for
// kinds whose terms are references a null reference is less than every
// other. Comparisons never fail and never raise.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// An object reference, as compiled code passes it.
class RObject;

// The type library's compare of the two terms.
compareResult ZRK_STDCALL compareTerms(const typeLibrary* type, void* a, void* b);
// Binaries (by their first data byte): the shorter is less whatever the
// bytes; equal lengths compare byte by byte as unsigned numbers.
compareResult ZRK_STDCALL Comparison(const unsigned char* a, const unsigned char* b);
// Objects: equal only when identical; otherwise by the base addresses of
// the collected blocks that hold them (a reference outside the heap stands
// for itself), unsigned. Two views of one object are equal.
compareResult ZRK_STDCALL Comparison(const RObject* a, const RObject* b);
compareResult ZRK_STDCALL Comparison_I64(int64_t a, int64_t b);
compareResult ZRK_STDCALL Comparison_U64(uint64_t a, uint64_t b);

}  // namespace ZRK::RunTime

namespace ZRK::RunTime::comparison {

using descriptors::Term;

template <typename T>
compareResult ordered(T a, T b) {
  if (a < b) return compareResult::less;
  if (b < a) return compareResult::greater;
  return compareResult::equal;
}

// Numbers of a numeric class: up to 4 bytes the value word narrowed to T
// (a real32 by its bits), 8 bytes through the term's address. Reals are
// equal when neither is greater, so a NaN equals every value.
template <typename T>
compareResult ZRK_STDCALL numbers(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  T x, y;
  if constexpr (sizeof(T) <= 4) {
    uint32_t wordA = static_cast<uint32_t>(a), wordB = static_cast<uint32_t>(b);
    std::memcpy(&x, &wordA, sizeof x);
    std::memcpy(&y, &wordB, sizeof y);
  } else {
    if (a == b) return compareResult::equal;
    std::memcpy(&x, reinterpret_cast<const void*>(a), sizeof x);
    std::memcpy(&y, reinterpret_cast<const void*>(b), sizeof y);
  }
  return ordered(x, y);
}

// The compare slots of the other classes.
compareResult ZRK_STDCALL strings(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
compareResult ZRK_STDCALL strings8(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
compareResult ZRK_STDCALL characters(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Pointers, handles, enumerations, predicates of other conventions.
compareResult ZRK_STDCALL unsignedWords(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
compareResult ZRK_STDCALL binaries(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
compareResult ZRK_STDCALL objects(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Predicates of the language's convention and fact database references:
// the first word, then the second, unsigned.
compareResult ZRK_STDCALL wordPairs(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Compound terms and fact database values: the functor numbers, then the
// arguments in order.
compareResult ZRK_STDCALL numberedTerms(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Structures: the single functor's arguments (field by field for aligned
// ones).
compareResult ZRK_STDCALL structures(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Inline values: the element type's bounded comparison.
compareResult ZRK_STDCALL inlineValues(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Unions: the raw bytes of the first alternative's size.
compareResult ZRK_STDCALL unionValues(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);
// Lists element by element (the shorter is less); other packed terms by
// functor, then arguments.
compareResult ZRK_STDCALL packedTerms(const typeDescriptor* self, const typeLibrary* type, Term a, Term b);

// The bounded comparisons of inline values of count elements: UTF-16
// units and bytes stopping at a terminator, raw bytes.
compareResult ZRK_STDCALL inlineStrings(const typeDescriptor* self, const void* a, const void* b, uint32_t count);
compareResult ZRK_STDCALL inlineStrings8(const typeDescriptor* self, const void* a, const void* b, uint32_t count);
compareResult ZRK_STDCALL inlineBytes(const typeDescriptor* self, const void* a, const void* b, uint32_t count);

}  // namespace ZRK::RunTime::comparison

// The binary layout of the run-time descriptors that the compiler lays out
// in a module's read-only data: type descriptors, functor descriptors, type
// libraries and scope descriptors.
//
// Records are packed: a record may start at any even address (enumeration
// functors are ten bytes long in the 32-bit build and the next record
// follows directly), so every field is read by copying its bytes, never
// through a typed pointer. Fields are words (pointers, counts, kinds) and
// 16-bit halves; the x86 build is byte-exact with the 32-bit layout, the
// host build keeps the same fields with native words, and a field's offset
// is "so many words, then so many halves" in both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ZRK::RunTime::descriptors {

using Word = uintptr_t;
inline constexpr size_t wordSize = sizeof(Word);

// The offset of a field that follows `words` words and `halves` 16-bit
// halves of its record.
constexpr size_t at(size_t words, size_t halves = 0) { return words * wordSize + halves * 2; }

template <typename T>
T readField(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}
inline Word readWord(const void* record, size_t offset) { return readField<Word>(record, offset); }
inline uint16_t readHalf(const void* record, size_t offset) { return readField<uint16_t>(record, offset); }
template <typename T>
const T* readPointer(const void* record, size_t offset) {
  return reinterpret_cast<const T*>(readWord(record, offset));
}

// Common header of every type descriptor.
namespace typeHeader {
inline constexpr size_t methodTable = at(0);
inline constexpr size_t kind = at(1);
inline constexpr size_t name = at(2);
inline constexpr size_t ownerScope = at(3);
inline constexpr size_t presenter = at(4);
inline constexpr size_t end = at(5);
}  // namespace typeHeader

// Fields after the header, by kind.
namespace typeFields {
inline constexpr size_t numericSize = at(5);          // numeric and float kinds: bytes of a value
// Bounds of numeric and float kinds. Integers of up to 4 bytes: a word each
// (only its low 32 bits count); 8-byte integers and reals (also 4-byte
// ones, as doubles): 8 bytes each.
inline constexpr size_t numericMinimum = at(6);
inline constexpr size_t numericMaximumWord = at(7);
inline constexpr size_t numericMaximumWide = at(6, 4);
inline constexpr size_t parameterCount = at(5);       // compound, structure, inline, packed
inline constexpr size_t packedConstantCount = at(6);  // packed: C (half)
inline constexpr size_t packedFunctorCount = at(6, 1);  // packed: N (half)
inline constexpr size_t packedTable = at(6, 2);       // packed: N + C functor pointers
inline constexpr size_t compoundCount = at(6);        // compound: functor count
inline constexpr size_t compoundTable = at(7);        // compound: functor pointers
inline constexpr size_t singleFunctor = at(7);        // structure and inline: the functor
inline constexpr size_t inlineElementCount = at(6);   // inline: element count
inline constexpr size_t listedCount = at(5);          // enumeration and fact database: count
inline constexpr size_t listedTable = at(6);          // enumeration and fact database: pointers
inline constexpr size_t unionCount = at(5);           // union: alternatives (half)
inline constexpr size_t unionTable = at(5, 2);        // union: alternative type descriptors
}  // namespace typeFields

// Functor descriptors, word 0 the method table.
namespace functorFields {
inline constexpr size_t name = at(1);
inline constexpr size_t enumerationValue = at(2);  // half; the record ends after it
inline constexpr size_t enumerationEnd = at(2, 1);
inline constexpr size_t arity = at(2);             // half, every class but the enumeration's
inline constexpr size_t pointerMap = at(2, 1);     // half
inline constexpr size_t compoundArguments = at(2, 4);
inline constexpr size_t structureArguments = at(2, 2);
inline constexpr size_t alignedOffsetTable = at(2, 2);  // pointer to arity + 1 halves
inline constexpr size_t alignedArguments = at(3, 2);
inline constexpr size_t packedTagWord = at(2, 4);  // half; bit 15: index kept in the block
inline constexpr size_t packedArguments = at(2, 6);
inline constexpr size_t factIndex = at(2, 2);               // half, 0-based
inline constexpr size_t factRepresentation = at(2, 3);      // half
inline constexpr size_t factStorage = at(2, 4);             // word: address or offset
inline constexpr size_t factArguments = at(3, 4);
}  // namespace functorFields

// Type library: method table, descriptor, one word per type argument.
namespace typeLibraryFields {
inline constexpr size_t descriptor = at(1);
inline constexpr size_t arguments = at(2);
}  // namespace typeLibraryFields

// Scope descriptor: only the name is read here.
namespace scopeFields {
inline constexpr size_t name = at(3);
}  // namespace scopeFields

}  // namespace ZRK::RunTime::descriptors

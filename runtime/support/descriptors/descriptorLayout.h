// The binary layout of the run-time records that the compiler lays out in a
// module's data: type descriptors, functor descriptors, type libraries,
// scope descriptors and the object records of classes (class object
// information, layout records, view descriptors).
//
// Two layouts exist, the 32-bit one (x86 build, byte-exact) and the 64-bit
// one the compiler writes for x64 targets (host build): a word has the
// address size, 16- and 32-bit fields keep their width, and the 64-bit
// layout pads after them to the next word. Every offset below is given as
// at(x86, x64).
//
// Records are packed: a record may start at any even address (enumeration
// functors are 10 or 18 bytes long and the next record follows directly),
// so every field is read by copying its bytes, never through a typed
// pointer. Fields are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ZRK::RunTime::descriptors {

using Word = uintptr_t;
inline constexpr size_t wordSize = sizeof(Word);

// The offset of a field in the build's layout.
constexpr size_t at(size_t x86, size_t x64) { return wordSize == 4 ? x86 : x64; }

template <typename T>
T readField(const void* record, size_t offset) {
  T value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + offset, sizeof value);
  return value;
}
template <typename T>
void writeField(void* record, size_t offset, T value) {
  std::memcpy(static_cast<uint8_t*>(record) + offset, &value, sizeof value);
}
inline Word readWord(const void* record, size_t offset) { return readField<Word>(record, offset); }
inline uint32_t read32(const void* record, size_t offset) { return readField<uint32_t>(record, offset); }
inline uint16_t readHalf(const void* record, size_t offset) { return readField<uint16_t>(record, offset); }
template <typename T>
const T* readPointer(const void* record, size_t offset) {
  return reinterpret_cast<const T*>(readWord(record, offset));
}

// Common header of every type descriptor (all words).
namespace typeHeader {
inline constexpr size_t methodTable = 0;
inline constexpr size_t kind = at(4, 8);
inline constexpr size_t name = at(8, 16);
inline constexpr size_t ownerScope = at(12, 24);
inline constexpr size_t presenter = at(16, 32);
inline constexpr size_t end = at(20, 40);
}  // namespace typeHeader

// Fields after the header, by kind.
namespace typeFields {
inline constexpr size_t binaryAtomic = at(20, 40);       // word: boolean, 2 true
inline constexpr size_t numericSize = at(20, 40);        // word: 1, 2, 4, 8
inline constexpr size_t numericMinimum = at(24, 48);     // 32 bits up to 4 bytes, else 64 (doubles for reals)
inline constexpr size_t numericMaximum32 = at(28, 52);   // 32 bits
inline constexpr size_t numericMaximum64 = at(32, 56);   // 64 bits
inline constexpr size_t floatDigits = at(40, 64);        // 32 bits
inline constexpr size_t predicateDetails = at(20, 40);   // 32 bits
inline constexpr size_t interfaceScope = at(20, 40);     // word
inline constexpr size_t parameterCount = at(20, 40);     // 32 bits: compound, packed, structures, inline
inline constexpr size_t compoundCount = at(24, 44);      // 32 bits
inline constexpr size_t compoundTable = at(28, 48);      // words
inline constexpr size_t packedConstantCount = at(24, 44);  // 16 bits: C
inline constexpr size_t packedFunctorCount = at(26, 46);   // 16 bits: N
inline constexpr size_t packedTable = at(28, 48);          // N + C words
inline constexpr size_t structureAlignment = at(24, 44);   // 32 bits, written by the compiler, never read
inline constexpr size_t singleFunctor = at(28, 48);        // word: structure and inline
inline constexpr size_t inlineElementCount = at(24, 44);   // 32 bits
inline constexpr size_t listedCount = at(20, 40);          // 32 bits: enumeration, fact database
inline constexpr size_t listedTable = at(24, 48);          // words
inline constexpr size_t unionCount = at(20, 40);           // 16 bits
inline constexpr size_t unionMap = at(22, 42);             // 16 bits
inline constexpr size_t unionTable = at(24, 48);           // words
}  // namespace typeFields

// Predicate details (kinds 19, 20): bit fields of the 32-bit word.
namespace predicateDetails {
inline constexpr uint32_t stackBytes(uint32_t d) { return d & 0x3FF; }
inline constexpr uint32_t parameterCount(uint32_t d) { return (d >> 10) & 0x3F; }
inline constexpr uint32_t callingConvention(uint32_t d) { return (d >> 16) & 7; }
inline constexpr uint32_t argumentCount(uint32_t d) { return d >> 23; }
}  // namespace predicateDetails

// Functor descriptors, word 0 the method table, word 1 the name.
namespace functorFields {
inline constexpr size_t name = at(4, 8);
inline constexpr size_t enumerationValue = at(8, 16);  // 16 bits; the record ends after it
inline constexpr size_t enumerationEnd = at(10, 18);
inline constexpr size_t arity = at(8, 16);             // 16 bits, every other class
inline constexpr size_t pointerMap = at(10, 18);       // 16 bits
inline constexpr size_t compoundIndex = at(12, 24);    // 16 bits, 0-based
inline constexpr size_t compoundArguments = at(16, 32);
inline constexpr size_t packedIndex = at(12, 24);      // 16 bits: position in the domain's table
inline constexpr size_t packedNumber = at(14, 26);     // 16 bits: 1-based declaration position
inline constexpr size_t packedTagWord = at(16, 28);    // 16 bits; bit 15: index kept in the block
inline constexpr size_t packedArguments = at(20, 32);
inline constexpr size_t factIndex = at(12, 24);        // 16 bits, 0-based
inline constexpr size_t factRepresentation = at(14, 26);  // 16 bits
inline constexpr size_t factStorage = at(16, 32);      // word: address (class facts) or offset (object facts)
inline constexpr size_t factArguments = at(20, 40);
inline constexpr size_t structureArguments = at(12, 24);
inline constexpr size_t alignedOffsetTable = at(12, 24);  // word: arity + 1 16-bit values
inline constexpr size_t alignedArguments = at(16, 32);
}  // namespace functorFields

inline constexpr uint16_t indexKeptInBlock = 0x8000;  // the packed tag word's bit 15

// Type library: method table, descriptor, one word per type argument.
namespace typeLibraryFields {
inline constexpr size_t descriptor = at(4, 8);
inline constexpr size_t arguments = at(8, 16);
}  // namespace typeLibraryFields

// Scope descriptor. Interfaces end after the construction-type word.
namespace scopeFields {
inline constexpr size_t next = at(4, 8);
inline constexpr size_t canonical = at(8, 16);
inline constexpr size_t name = at(12, 24);
inline constexpr size_t cursor = at(16, 32);          // TFullCursor: packed position, then the file name
inline constexpr size_t fileName = at(20, 40);
inline constexpr size_t classRoutine = at(24, 48);
inline constexpr size_t interfaceFlag = at(28, 56);   // 16 bits
inline constexpr size_t parameterCount = at(30, 58);  // 16 bits
inline constexpr size_t constructionType = at(32, 64);
inline constexpr size_t layoutRecord = at(36, 72);
inline constexpr size_t objectInformation = at(40, 80);  // routine answering the class object information
inline constexpr size_t interfaceEnd = at(36, 72);
inline constexpr size_t classEnd = at(44, 88);
}  // namespace scopeFields

// Class object information (`RObjectClassDescriptorInfo`), 8 bytes in both
// layouts.
namespace objectInformationFields {
inline constexpr size_t size = 0;       // 32 bits: 0 not computed, 1 being computed
inline constexpr size_t finaliser = 4;  // 8 bits: 1 when objects need finalisation
inline constexpr size_t pointerMap = 6;  // 16 bits
}  // namespace objectInformationFields

// The counted records of a class's object layout: {value, 32-bit count,
// count words}. The layout record's value is the size of the class's own
// part (32 bits), a part record's the inherited class's scope descriptor,
// a thunk group's the address of the method-table cell it redirects.
namespace countedRecord {
inline constexpr size_t value = 0;
inline constexpr size_t count = at(4, 8);
inline constexpr size_t table = at(8, 16);
}  // namespace countedRecord

// A thunk record {code address, 32-bit signed view offset} and a view entry
// {interface scope descriptor, 32-bit signed offset of its view}.
namespace pairRecord {
inline constexpr size_t address = 0;
inline constexpr size_t offset = at(4, 8);
}  // namespace pairRecord

// View descriptor, reached through the word before a view's method table.
namespace viewFields {
inline constexpr size_t classScope = 0;
inline constexpr size_t offset = at(4, 8);      // 32 bits, signed
inline constexpr size_t viewTable = at(8, 16);  // word: the view table
inline constexpr size_t viewTableCount = 0;            // the view table's 32-bit count
inline constexpr size_t viewTableEntries = at(4, 8);   // then that many view entries
}  // namespace viewFields

}  // namespace ZRK::RunTime::descriptors

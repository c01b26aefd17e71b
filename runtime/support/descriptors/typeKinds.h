// Type kinds of the type descriptors, representation kinds of facts and the
// result of comparisons.
#pragma once

#include <cstdint>

namespace ZRK::RunTime {

// The built-in class's comparison result, as compiled code receives it.
enum class compareResult : uint32_t { less = 1, equal = 2, greater = 3 };

}  // namespace ZRK::RunTime

namespace ZRK::RunTime::descriptors {

// The kind word of a type descriptor's header.
enum class TypeKind : uint32_t {
  stringType = 1,
  symbolType,
  string8Type,
  characterType,
  binaryType,
  pointerType,
  signedIntegralType,
  unsignedIntegralType,
  floatType,
  handleType,
  anyType,
  packedCompoundType,
  compoundType,
  functorlessType,
  alignedFunctorlessType,
  enumericType,
  classFactsDatabaseType,
  objectFactsDatabaseType,
  zarnikArrowType,
  othersArrowType,
  interfaceType,
  factDbType,
  inlineType,
  functorlessUnionType,
};
inline constexpr uint32_t typeKindCount = 24;

// How a fact keeps its value: the representation kind of its functor.
enum class FactRepresentation : uint16_t {
  representFactAs_data = 1,       // the arguments themselves; never empty
  representFactAs_erroneous = 2,  // one word; erroneousFactValue when empty
  representFactAs_determ = 3,     // one word; 0 when empty
  representFactAs_nondeterm = 4,  // a fact chain
};

// The word an erroneous fact holds while it has no value: every byte 0xCC.
inline constexpr uintptr_t erroneousFactValue = static_cast<uintptr_t>(0xCCCCCCCCCCCCCCCCull);

// Calling-convention codes of presenters and predicate types (index + 1).
enum class CallingConvention : uint32_t { zarnik = 1, c, stdcall, fastcall, inlined, thiscall };

}  // namespace ZRK::RunTime::descriptors

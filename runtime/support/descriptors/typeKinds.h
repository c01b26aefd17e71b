// Type kinds of the type descriptors and representation kinds of facts.
#pragma once

#include <cstdint>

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

}  // namespace ZRK::RunTime::descriptors

#include "runtime/support/comparison/anyComparison.h"

#include <cstring>

#include "foundation/format.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/comparison/termComparison.h"
#include "runtime/support/descriptors/typeLibrary.h"

namespace ZRK::RunTime {

using comparison::ordered;
using descriptors::Term;
using descriptors::TypeKind;

compareResult compareTypeLibraryStructures(const typeLibrary* a, const typeLibrary* b) {
  compareResult r = ordered(a->typeKind(), b->typeKind());
  if (r != compareResult::equal) return r;
  uint32_t n = a->typeParameterCount();
  r = ordered(n, b->typeParameterCount());
  for (uint32_t i = 0; r == compareResult::equal && i < n; ++i)
    r = compareTypeLibraryStructures(a->typeArgument(i), b->typeArgument(i));
  return r;
}

}  // namespace ZRK::RunTime

namespace ZRK::RunTime::comparison {
namespace {

constexpr auto kindOf(TypeKind kind) { return static_cast<uint32_t>(kind); }

bool ordersByDescriptor(uint32_t kind) {
  using enum TypeKind;
  for (TypeKind k : {packedCompoundType, compoundType, functorlessType, alignedFunctorlessType, enumericType,
                     interfaceType})
    if (kind == kindOf(k)) return true;
  return false;
}

CommonType equalAs(const typeLibrary* type) { return {compareResult::equal, type->typeKind(), type, 0}; }
CommonType decided(compareResult r) { return {r, kindOf(TypeKind::anyType), nullptr, 0}; }

// Two numeric types: equal; of one numeric kind the wider is common (the
// first on a tie); of different kinds the common kind is real, the real
// type common when there is one, and doubles otherwise.
CommonType numericCommon(const typeLibrary* a, const typeLibrary* b) {
  uint32_t kindA = a->typeKind(), kindB = b->typeKind();
  uint32_t sizeA = a->descriptor()->numericSize(), sizeB = b->descriptor()->numericSize();
  if (kindA == kindB) return sizeB > sizeA ? CommonType{compareResult::equal, kindB, b, sizeB}
                                           : CommonType{compareResult::equal, kindA, a, sizeA};
  uint32_t real = kindOf(TypeKind::floatType);
  if (kindA == real) return {compareResult::equal, real, a, sizeA};
  if (kindB == real) return {compareResult::equal, real, b, sizeB};
  return {compareResult::equal, real, nullptr, 8};
}

// One descriptor with type arguments: the arguments pairwise, without
// promotion; their common types make a new type library.
CommonType argumentsCommon(const typeLibrary* a, const typeLibrary* b) {
  const typeDescriptor* descriptor = a->descriptor();
  uint32_t n = descriptor->typeParameterCount();
  if (n == 0) return equalAs(a);
  typeLibrary* common = descriptors::newTypeLibrary(descriptor, n);
  for (uint32_t i = 0; i < n; ++i) {
    CommonType argument = compareValueTypes(a->typeArgument(i), b->typeArgument(i), false);
    if (argument.result != compareResult::equal) return decided(argument.result);
    descriptors::setTypeLibraryArgument(common, i, argument.type);
  }
  return equalAs(common);
}

// A numeric value of kind and size as a signed, unsigned or real number.
struct Number {
  int64_t i = 0;
  uint64_t u = 0;
  double d = 0;
};
Number numberOf(const typeLibrary* type, Term value) {
  const typeDescriptor* descriptor = type->descriptor();
  uint32_t size = descriptor->numericSize();
  auto word = static_cast<uint32_t>(value);
  Number n;
  switch (static_cast<TypeKind>(descriptor->typeKind())) {
    case TypeKind::signedIntegralType:
      if (size == 8) std::memcpy(&n.i, reinterpret_cast<const void*>(value), 8);
      else n.i = size == 1 ? static_cast<int8_t>(word) : size == 2 ? static_cast<int16_t>(word) : static_cast<int32_t>(word);
      n.d = static_cast<double>(n.i);
      break;
    case TypeKind::unsignedIntegralType:
      if (size == 8) std::memcpy(&n.u, reinterpret_cast<const void*>(value), 8);
      else n.u = size == 1 ? static_cast<uint8_t>(word) : size == 2 ? static_cast<uint16_t>(word) : word;
      n.d = static_cast<double>(n.u);
      break;
    default: {
      float f;
      std::memcpy(&f, &word, 4);
      if (size == 8) std::memcpy(&n.d, reinterpret_cast<const void*>(value), 8);
      else n.d = f;
      break;
    }
  }
  return n;
}

// A value brought to the common type: a term of it, with storage for the
// numbers that are held through an address.
struct CommonValue {
  Term term;
  Number number;
};
void bringToCommon(const typeLibrary* type, Term value, const CommonType& common, CommonValue& out) {
  out.term = value;
  if (type->descriptor()->asNumeric() == nullptr) return;
  uint32_t kind = type->typeKind();
  bool realCommon = common.kind == kindOf(TypeKind::floatType);
  if (kind != common.kind && !realCommon)
    ZRK::Kernel::InternalError(zrk::format(u"%S: Unexpected type kind", "ZRK::RunTime::getAnyTermValueForCompare"));
  out.number = numberOf(type, value);
  if (realCommon) {
    if (common.size == 4) {
      float f = static_cast<float>(out.number.d);
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      out.term = bits;
    } else {
      out.term = reinterpret_cast<Term>(&out.number.d);
    }
  } else if (common.size == 8) {
    out.term = reinterpret_cast<Term>(kind == kindOf(TypeKind::signedIntegralType) ? static_cast<void*>(&out.number.i)
                                                                                     : static_cast<void*>(&out.number.u));
  } else {
    out.term = kind == kindOf(TypeKind::signedIntegralType) ? static_cast<Term>(static_cast<uint32_t>(out.number.i))
                                                             : static_cast<Term>(out.number.u);
  }
}

}  // namespace

CommonType compareValueTypes(const typeLibrary* a, const typeLibrary* b, bool promote) {
  const typeDescriptor* descriptorA = a->descriptor();
  const typeDescriptor* descriptorB = b->descriptor();
  if (promote && descriptorA->asNumeric() && descriptorB->asNumeric()) return numericCommon(a, b);
  uint32_t kindA = a->typeKind(), kindB = b->typeKind();
  if (kindA != kindB) {
    if (descriptorA->isSomeType()) return equalAs(b);
    if (descriptorB->isSomeType()) return equalAs(a);
    return decided(ordered(kindA, kindB));
  }
  if (kindA == kindOf(TypeKind::inlineType))
    return compareValueTypes(a->typeArgument(0), b->typeArgument(0), false);
  if (kindA == kindOf(TypeKind::functorlessUnionType)) {
    if (descriptorA == descriptorB) return equalAs(a);
    return decided(ordered(reinterpret_cast<uintptr_t>(descriptorA), reinterpret_cast<uintptr_t>(descriptorB)));
  }
  if (!ordersByDescriptor(kindA)) return equalAs(a);
  if (descriptorA != descriptorB) {
    if (descriptorA->isSomeType() != descriptorB->isSomeType())
      return decided(descriptorA->isSomeType() ? compareResult::less : compareResult::greater);
    return decided(ordered(reinterpret_cast<uintptr_t>(descriptorA), reinterpret_cast<uintptr_t>(descriptorB)));
  }
  return argumentsCommon(a, b);
}

compareResult anyValues(const typeDescriptor*, const typeLibrary*, Term a, Term b) {
  if (a == b) return compareResult::equal;
  if (a == 0 || b == 0) return a == 0 ? compareResult::less : compareResult::greater;
  const auto* x = reinterpret_cast<const Term*>(a);
  const auto* y = reinterpret_cast<const Term*>(b);
  const auto* typeA = reinterpret_cast<const typeLibrary*>(x[0]);
  const auto* typeB = reinterpret_cast<const typeLibrary*>(y[0]);
  CommonType common = compareValueTypes(typeA, typeB, true);
  if (common.result != compareResult::equal) return common.result;
  CommonValue valueA, valueB;
  bringToCommon(typeA, x[1], common, valueA);
  bringToCommon(typeB, y[1], common, valueB);
  if (common.kind == kindOf(TypeKind::floatType) && common.type == nullptr)
    return ordered(valueA.number.d, valueB.number.d);
  if (common.kind == kindOf(TypeKind::interfaceType))
    return Comparison(reinterpret_cast<const RObject*>(valueA.term), reinterpret_cast<const RObject*>(valueB.term));
  return common.type->compare(valueA.term, valueB.term);
}

}  // namespace ZRK::RunTime::comparison

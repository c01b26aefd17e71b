#include "runtime/support/descriptors/descriptorClasses.h"

#include <algorithm>
#include <array>
#include <functional>

namespace ZRK::RunTime {
#define ZRK_DESCRIPTOR_CLASS(name) void* const name##VTBL_ptr = const_cast<void*>(static_cast<const void*>(&descriptors::name##Methods));
#include "runtime/support/descriptors/descriptorClassList.inc"
#undef ZRK_DESCRIPTOR_CLASS
}  // namespace ZRK::RunTime

namespace ZRK::RunTime::descriptors {
namespace {

const DescriptorClass classes[] = {
#define ZRK_DESCRIPTOR_CLASS(name) {#name, &name##Methods, &name##VTBL_ptr},
#include "runtime/support/descriptors/descriptorClassList.inc"
#undef ZRK_DESCRIPTOR_CLASS
};
static_assert(std::size(classes) == typeDescriptorClassCount + functorDescriptorClassCount + 3);

constexpr size_t descriptorTableCount = typeDescriptorClassCount + functorDescriptorClassCount;

// The 35 tables of the type-descriptor and functor-descriptor classes,
// sorted as unsigned numbers once, on first use.
const std::array<uintptr_t, descriptorTableCount>& sortedDescriptorTables() {
  static const std::array<uintptr_t, descriptorTableCount> sorted = [] {
    std::array<uintptr_t, descriptorTableCount> tables{};
    for (size_t i = 0; i < descriptorTableCount; ++i) tables[i] = reinterpret_cast<uintptr_t>(classes[i].methods);
    std::sort(tables.begin(), tables.end());
    return tables;
  }();
  return sorted;
}

}  // namespace

std::span<const DescriptorClass> descriptorClasses() { return classes; }

const TypeDescriptorMethods* typeDescriptorClassOf(TypeKind kind, uint32_t size) {
  using enum TypeKind;
  auto bySize = [size](const NumericTypeDescriptorMethods* one, const NumericTypeDescriptorMethods* two,
                       const NumericTypeDescriptorMethods* four,
                       const NumericTypeDescriptorMethods* eight) -> const TypeDescriptorMethods* {
    switch (size) {
      case 1: return one;
      case 2: return two;
      case 4: return four;
      case 8: return eight;
      default: return nullptr;
    }
  };
  switch (kind) {
    case stringType: return &stringTypeDescriptorMethods;
    case symbolType: return &symbolTypeDescriptorMethods;
    case string8Type: return &string8TypeDescriptorMethods;
    case characterType: return &charTypeDescriptorMethods;
    case binaryType: return &binaryTypeDescriptorMethods;
    case pointerType: return &pointerTypeDescriptorMethods;
    case signedIntegralType:
      return bySize(&integer8TypeDescriptorMethods, &integer16TypeDescriptorMethods, &integer32TypeDescriptorMethods,
                    &integer64TypeDescriptorMethods);
    case unsignedIntegralType:
      return bySize(&unsigned8TypeDescriptorMethods, &unsigned16TypeDescriptorMethods,
                    &unsigned32TypeDescriptorMethods, &unsigned64TypeDescriptorMethods);
    case floatType: return bySize(nullptr, nullptr, &real32TypeDescriptorMethods, &real64TypeDescriptorMethods);
    case handleType: return &handleTypeDescriptorMethods;
    case anyType: return &anyTypeDescriptorMethods;
    case packedCompoundType: return &packedCompoundTypeDescriptorMethods;
    case compoundType: return &compoundTypeDescriptorMethods;
    case functorlessType:
    case alignedFunctorlessType: return &functorlessTypeDescriptorMethods;
    case enumericType: return &enumericTypeDescriptorMethods;
    case classFactsDatabaseType:
    case objectFactsDatabaseType: return &factDatabaseTypeDescriptorMethods;
    case zarnikArrowType: return &zarnikArrowTypeDescriptorMethods;
    case othersArrowType: return &otherArrowTypeDescriptorMethods;
    case interfaceType: return &interfaceTypeDescriptorMethods;
    case factDbType: return &factDbTypeDescriptorMethods;
    case inlineType: return &inlineTypeDescriptorMethods;
    case functorlessUnionType: return &functorlessUnionTypeDescriptorMethods;
  }
  return nullptr;
}

const FunctorDescriptorMethods* functorDescriptorClassOf(TypeKind kind) {
  using enum TypeKind;
  switch (kind) {
    case packedCompoundType: return &packedCompoundFunctorDescriptorMethods;
    case compoundType: return &compoundFunctorDescriptorMethods;
    case functorlessType:
    case inlineType: return &functorlessFunctorDescriptorMethods;
    case alignedFunctorlessType: return &alignedFunctorlessFunctorDescriptorMethods;
    case enumericType: return &enumericFunctorDescriptorMethods;
    case classFactsDatabaseType:
    case objectFactsDatabaseType: return &factFunctorDescriptorMethods;
    default: return nullptr;
  }
}

bool isDescriptorMethodTable(const void* word) {
  const auto& tables = sortedDescriptorTables();
  return std::binary_search(tables.begin(), tables.end(), reinterpret_cast<uintptr_t>(word));
}

bool isTypeLibraryMethodTable(const void* word) {
  return word == &typeLibraryMethods || word == &functor_typeLibraryMethods;
}

bool isScopeMethodTable(const void* word) { return word == &scopeDescriptorMethods; }

}  // namespace ZRK::RunTime::descriptors

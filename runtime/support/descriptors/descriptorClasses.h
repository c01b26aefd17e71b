// The descriptor classes of the run time: one method table each, the
// exported variables that hold them (what a compiled module's word 0
// reaches through its import slot), and the validators that module
// start-up applies to word 0 of a record.
#pragma once

#include <cstdint>
#include <span>

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::descriptors {

// Type-descriptor classes.
extern const TypeDescriptorMethods stringTypeDescriptorMethods;
extern const TypeDescriptorMethods symbolTypeDescriptorMethods;
extern const TypeDescriptorMethods string8TypeDescriptorMethods;
extern const TypeDescriptorMethods charTypeDescriptorMethods;
extern const TypeDescriptorMethods binaryTypeDescriptorMethods;
extern const TypeDescriptorMethods pointerTypeDescriptorMethods;
extern const NumericTypeDescriptorMethods integer8TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods integer16TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods integer32TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods integer64TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods unsigned8TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods unsigned16TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods unsigned32TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods unsigned64TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods real32TypeDescriptorMethods;
extern const NumericTypeDescriptorMethods real64TypeDescriptorMethods;
extern const TypeDescriptorMethods handleTypeDescriptorMethods;
extern const TypeDescriptorMethods anyTypeDescriptorMethods;
extern const TypeDescriptorMethods packedCompoundTypeDescriptorMethods;
extern const TypeDescriptorMethods compoundTypeDescriptorMethods;
extern const TypeDescriptorMethods functorlessTypeDescriptorMethods;
extern const TypeDescriptorMethods enumericTypeDescriptorMethods;
extern const TypeDescriptorMethods factDatabaseTypeDescriptorMethods;
extern const TypeDescriptorMethods zarnikArrowTypeDescriptorMethods;
extern const TypeDescriptorMethods otherArrowTypeDescriptorMethods;
extern const TypeDescriptorMethods interfaceTypeDescriptorMethods;
extern const TypeDescriptorMethods factDbTypeDescriptorMethods;
extern const TypeDescriptorMethods inlineTypeDescriptorMethods;
extern const TypeDescriptorMethods functorlessUnionTypeDescriptorMethods;

// Functor-descriptor classes.
extern const FunctorDescriptorExMethods compoundFunctorDescriptorMethods;
extern const FunctorDescriptorExMethods packedCompoundFunctorDescriptorMethods;
extern const FunctorDescriptorMethods enumericFunctorDescriptorMethods;
extern const FunctorDescriptorExMethods functorlessFunctorDescriptorMethods;
extern const FunctorDescriptorExMethods alignedFunctorlessFunctorDescriptorMethods;
extern const FunctorDescriptorExMethods factFunctorDescriptorMethods;

// Type-library classes and the scope-descriptor class.
extern const TypeLibraryMethods typeLibraryMethods;
extern const FunctorTypeLibraryMethods functor_typeLibraryMethods;
extern const ScopeDescriptorMethods scopeDescriptorMethods;

// One class: its name (the exported variable's is the name followed by
// "VTBL_ptr"), its method table and that variable.
struct DescriptorClass {
  const char* name;
  const void* methods;
  void* const* variable;
};
inline constexpr size_t typeDescriptorClassCount = 29;
inline constexpr size_t functorDescriptorClassCount = 6;
// The 38 classes: the type-descriptor classes, the functor-descriptor
// classes, the two type-library classes, the scope-descriptor class.
std::span<const DescriptorClass> descriptorClasses();

// The type-descriptor class the compiler chooses for a kind: by the size
// for the numeric kinds (1, 2, 4, 8; 4, 8 for reals); null for a kind or
// size outside the table.
const TypeDescriptorMethods* typeDescriptorClassOf(TypeKind kind, uint32_t size = 0);
// The class of the functors a domain of the kind lists (kinds 12 to 18
// and 23); null for the others.
const FunctorDescriptorMethods* functorDescriptorClassOf(TypeKind kind);

// Whether a word is the method table of a type-descriptor or
// functor-descriptor class (a search of the 35 tables sorted as unsigned
// numbers, built on first use), of a type-library class, of the
// scope-descriptor class.
bool isDescriptorMethodTable(const void* word);
bool isTypeLibraryMethodTable(const void* word);
bool isScopeMethodTable(const void* word);

}  // namespace ZRK::RunTime::descriptors

// The exported variables, one per class, each holding its method table.
namespace ZRK::RunTime {
#define ZRK_DESCRIPTOR_CLASS(name) extern void* const name##VTBL_ptr;
#include "runtime/support/descriptors/descriptorClassList.inc"
#undef ZRK_DESCRIPTOR_CLASS
}  // namespace ZRK::RunTime

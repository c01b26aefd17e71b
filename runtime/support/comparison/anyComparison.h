// Comparison of universal values (`any`): first their types, with numeric
// promotion, then the two values brought to the common type. And the
// structural comparison of type libraries that object conversion uses.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// Kinds first (the smaller kind is less), then the numbers of type
// parameters (fewer is less), then the parameters pairwise in order.
compareResult compareTypeLibraryStructures(const typeLibrary* a, const typeLibrary* b);

}  // namespace ZRK::RunTime

namespace ZRK::RunTime::comparison {

// The compare slot of the `any` class: each term points to a pair {type
// library, value}.
compareResult ZRK_STDCALL anyValues(const typeDescriptor* self, const typeLibrary* type, descriptors::Term a,
                                    descriptors::Term b);

// The comparison of two values' types: whether they are equal, and, when
// they are, the common kind, the common type library (none when a signed
// and an unsigned number meet: both become doubles) and the common size.
struct CommonType {
  compareResult result;
  uint32_t kind;
  const typeLibrary* type;
  uint32_t size;
};
CommonType compareValueTypes(const typeLibrary* a, const typeLibrary* b, bool promote);

}  // namespace ZRK::RunTime::comparison

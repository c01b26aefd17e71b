// A term's text form as a new string: the `toString` of compiled code.
#pragma once

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

// The value's text form (the type's toTextStream) collected by a string
// target (which allows no null reference) into a new string on the
// collected heap. While memory profiling is on, the work runs inside
// memory-profile context 5, which is closed again also when a writer
// raises.
const char16_t* termToString(const typeLibrary* type, descriptors::Term value);
// The export (standard platform convention).
const char16_t* ZRK_STDCALL toString(const typeLibrary* type, void* value);

}  // namespace ZRK::RunTime

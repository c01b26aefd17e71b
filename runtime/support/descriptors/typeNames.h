// Names of types and kinds as the run time prints them in its messages.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/typeDescriptorView.h"

namespace ZRK::RunTime::descriptors {

// The kind's name from the kind table; a kind without one, or a number
// outside the table, as "0x" and the number in lower-case hexadecimal (a new
// string on the collected heap, memory-profile context 56).
const char16_t* typeKindName(uint32_t kind);

// "scope::name" as a new string on the collected heap (context 56). The
// scope's name is cut before its last "{" (generic scopes); the pseudo
// scopes, whose names begin with "_" or "@", are left out with the "::".
const char16_t* qualifiedTypeName(const TypeDescriptorView& descriptor);

// Raises run-time error 339 "Unsupport type descriptor '%s'" with the
// kind's name.
[[noreturn]] void unsupportedTypeDescriptor(uint32_t kind);

}  // namespace ZRK::RunTime::descriptors

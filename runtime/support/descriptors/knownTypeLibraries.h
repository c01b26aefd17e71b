// Whether an address read from outside (the type library inside "@any" in
// a text, or inside an `any` value in a binary) names a type library the
// run time knows. Such an address is called through, so it must be one of:
// a type library listed by a registered module (its dictionary pair of
// kind 4), or a type library built at run time (the start of a block of
// the collected heap, word 0 a type-library class) whose descriptor is
// listed by a registered module (kind 3) or is one of the run time's own,
// with known type arguments.
#pragma once

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::descriptors {

// The type library at address, or null when the run time does not know
// it.
const typeLibrary* knownTypeLibrary(Word address);

}  // namespace ZRK::RunTime::descriptors

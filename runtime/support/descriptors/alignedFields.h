// How a field of an aligned structure stands for a term of its type: the
// value stored in it, or its address (inline fields and numbers of more
// than 4 bytes, whose terms are addresses). Fields of a generic structure
// are always words that hold the value.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime::descriptors {

// True when the field's term is its address.
bool fieldHeldByAddress(const typeLibrary* fieldType);

// The term a field stands for: its address, or its value (the field's
// bytes, at most a word, zero-extended).
Term alignedFieldTerm(const uint8_t* field, const typeLibrary* fieldType, bool generic);

}  // namespace ZRK::RunTime::descriptors

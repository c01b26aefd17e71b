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

// The reverse, for the readers: stores a field's term in its place. A
// field held by address gets the bytes the term points to (the field's
// size), any other the term's own bytes up to the field's size (a whole
// word in a generic structure).
void storeAlignedField(uint8_t* field, const typeLibrary* fieldType, Term value, bool generic);

// Fills an inline field of capacity bytes with size bytes and zeros after
// them. The bytes must leave room for a terminator (size < capacity):
// otherwise the field is zero-filled and error 330 "Size '%u' of inline
// term overruns the maximal allowed size '%u'" raised with size and
// capacity (raise set), or false answered.
bool fillInlineField(void* field, uint32_t capacity, const void* bytes, size_t size, bool raise);

}  // namespace ZRK::RunTime::descriptors

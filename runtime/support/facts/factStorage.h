// The facts of a fact database domain (kinds 17 and 18): which functor a
// fact number names, where a fact keeps its value, the stored value of a
// full term and matching against it, the full term of a stored fact, and
// the errors of asserting and retracting.
//
// A full term is a block {fact number (index + 1), one word per argument},
// laid out like a compound term. A fact's stored value is, for arity 0 the
// full term itself; for arity 1 the argument word when the representation
// is data or nondeterm or the argument type holds values of the
// representation directly (isDirectFactValue), else the argument's
// address; for more arguments the address of the argument words.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/functorDescriptor.h"
#include "runtime/support/descriptors/typeKinds.h"

namespace ZRK::RunTime {

using descriptors::FactRepresentation;

// The functor of fact number factNumber (from 1) of the database; an
// internal error when the number is not one of the database's.
const factFunctorDescriptor* factOf(const typeLibrary* database, unsigned factNumber);
FactRepresentation representationOf(const factFunctorDescriptor* fact);

// The fact's storage: a class fact's at the functor's address, an object
// fact's at the object's address plus the functor's offset.
descriptors::Word* factStorage(const factFunctorDescriptor* fact, const void* object);

descriptors::Word storedValueOf(const factFunctorDescriptor* fact, const typeLibrary* database,
                                descriptors::Term fullTerm);
// Whether the stored value matches the full term: arity 0 always;
// otherwise every argument compares equal under its type (in order,
// stopping at the first difference).
bool factMatches(const factFunctorDescriptor* fact, const typeLibrary* database, descriptors::Word stored,
                 descriptors::Term fullTerm);
// A new full term of the stored value, scanned by the functor's pointer
// map (memory-profile context 1, the functor as information).
descriptors::Term fullTermOf(const factFunctorDescriptor* fact, const typeLibrary* database,
                             descriptors::Word stored);

// Raises 326 "Attempt to retract single fact '%s' from database '%s'".
[[noreturn]] void singleFactRetracted(const factFunctorDescriptor* fact, const typeLibrary* database);
// An internal error naming the routine, for a representation outside 1-4.
[[noreturn]] void unknownRepresentation(const char16_t* routine);

// Raises 311 "Attempt to assert the second instance of the determ fact
// '%s' in the database '%s' " (the fact's name, the database's type as
// typeLibraryText writes it) at the position (a return address).
[[noreturn]] void determFactAlreadyAsserted(const factFunctorDescriptor* fact, const typeLibrary* database,
                                            uintptr_t position);
// The same for fact number factNumber, at the caller's return address; the
// C convention, as its link name says.
[[noreturn]] void Error_DetermFactIsAlreadyAsserted(const typeLibrary* database, unsigned factNumber);

}  // namespace ZRK::RunTime

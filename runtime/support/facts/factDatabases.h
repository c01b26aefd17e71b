// The fact routines compiled code calls: asserting and retracting whole
// fact terms, emptying a database, and (facts/factChains.h) asserting ready
// stored values and reporting unlinks. Class facts keep their storage at
// the functor's address, object facts inside the object.
//
// Representations (the fact functor's): data facts hold their arguments and
// cannot be retracted (326 "Attempt to retract single fact '%s' from
// database '%s'"); erroneous facts one word, 0xCCCCCCCC (every byte 0xCC)
// without a value; determ facts one word, 0 without a value, and a second
// assert raises 311; nondeterm facts a fact chain. A representation
// outside these raises the internal error naming the routine.
//
// Retracting from a chain offers every matching fact, one per solution:
// in the x86 build the exported routines leave a backtrack point whose
// fact cursor the retract check moves, and return keeping it; in the host
// build a C++ caller receives each solution through a callback.
#pragma once

#include <cstdint>

#include "foundation/callingConvention.h"
#include "runtime/support/descriptors/methodTables.h"

namespace ZRK::RunTime {

class RObject;

// A fact database reference: the database's type library and the object
// (null for class facts).
struct factDbValue {
  const typeLibrary* type;
  const void* object;
};

// Asserts the full term at the front (A) or the end (Z): a new chain item
// for a nondeterm fact (memory-profile context 1 for class facts, 2 for
// object facts, the functor as information), the arguments for a data
// fact, the stored value for erroneous and determ facts.
void ZRK_STDCALL AssertAFullTermClassWCTS(const typeLibrary* database, descriptors::Term fullTerm);
void ZRK_STDCALL AssertZFullTermClassWCTS(const typeLibrary* database, descriptors::Term fullTerm);
void ZRK_STDCALL AssertAFullTermObjectWCTS(const typeLibrary* database, descriptors::Term fullTerm,
                                           const RObject* object);
void ZRK_STDCALL AssertZFullTermObjectWCTS(const typeLibrary* database, descriptors::Term fullTerm,
                                           const RObject* object);

// Retracts every stored fact equal to the full term; always succeeds. A
// chain is walked once and not reported (FinishRetractWCTS), so an
// enumeration standing on a removed item still visits it.
void ZRK_STDCALL RetractAllFullTermClassWCTS(const typeLibrary* database, descriptors::Term fullTerm);
void ZRK_STDCALL RetractAllFullTermObjectWCTS(const typeLibrary* database, descriptors::Term fullTerm,
                                              const RObject* object);

// Empties every retractable fact of the database; the items of each chain
// are reported as unlinked behind its first field.
void ZRK_STDCALL RetractFactDataBaseWCTS(const factDbValue* database);

#if defined(ZRK_X86)
// The nondeterministic exports (facts/exportedFactRetracts.S), standard
// platform convention. A retract of a full term removes the first stored
// fact equal to it (an erroneous fact without matching; a determ fact
// fails without a value or when it differs); from a chain it leaves a
// backtrack point that, backtracked into, removes the next equal fact.
// A retract with assignment removes any fact of the database, in fact
// order, storing its full term in the variable, one per solution.
void RetractFullTermClassWCTS() asm("zrkRun_RetractFullTermClassWCTS");
void RetractFullTermObjectWCTS() asm("zrkRun_RetractFullTermObjectWCTS");
void RetractClassFactWithAssignmentWCTS() asm("zrkRun_RetractClassFactWithAssignmentWCTS");
void RetractObjectFactWithAssignmentWCTS() asm("zrkRun_RetractObjectFactWithAssignmentWCTS");
#else
// The same in the host build: onSolution is called after each solution
// (with a chain's cursor standing) and answers whether to look for the
// next one. The answer is whether there was a solution.
using FactSolution = bool (*)(void* context);
bool retractFullTerm(const typeLibrary* database, descriptors::Term fullTerm, const void* object,
                     FactSolution onSolution, void* context);
bool retractFactWithAssignment(const typeLibrary* database, const void* object, descriptors::Word* variable,
                               FactSolution onSolution, void* context);
#endif

}  // namespace ZRK::RunTime

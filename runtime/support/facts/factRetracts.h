// The steps of the nondeterministic retracts, shared by the x86 build's
// exported routines (which keep the walk in their frame and a backtrack
// point per solution) and the host build's C++ drivers.
#pragma once

#include <cstdint>

#include "runtime/support/descriptors/methodTables.h"
#include "runtime/support/facts/factChains.h"

namespace ZRK::RunTime {

// A retract between its solutions. The cursor comes first: the x86
// driver names its address as the fact cursor cell of its backtrack
// points; it holds a link.
struct RetractWalk {
  descriptors::Word cursor;
  rFactItem* item;  // unlinked by the last chain solution, at link
  rFactItem** link;
  const typeLibrary* database;
  descriptors::Term fullTerm;
  descriptors::Word* variable;  // retract with assignment: where the full term goes
  const void* object;
  uint32_t factNumber;
};
inline constexpr size_t retractWalkBytes = 64;
static_assert(sizeof(RetractWalk) <= retractWalkBytes);

// What a step found:
enum class RetractStep : uint32_t {
  fail = 0,           // no (further) solution
  done = 1,           // the one solution; nothing to come back to
  solution = 2,       // a solution; come back with the next step
  chainSolution = 3,  // walk.item was unlinked at walk.link: the cursor
                      // stands, the unlink is reported, then as solution
};

RetractStep beginRetractFullTerm(RetractWalk* walk, const typeLibrary* database, descriptors::Term fullTerm,
                                 const void* object);
RetractStep nextRetractFullTerm(RetractWalk* walk);
RetractStep beginRetractWithAssignment(RetractWalk* walk, const typeLibrary* database, const void* object,
                                       descriptors::Word* variable);
RetractStep nextRetractWithAssignment(RetractWalk* walk);

}  // namespace ZRK::RunTime

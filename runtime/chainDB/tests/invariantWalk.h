// The invariant walk: reads a whole database and lists every way it is not
// consistent (an empty list when it is).
//
// - Chains: links agree both ways, each chain's first and last are its
//   ends, every term's reference resolves to its record, and the chains
//   hold as many terms as the header counts live references.
// - References: no reference is both live and on the free list.
// - B+trees: keys in order, every node but the root holds n to 2n entries
//   (the root 1 to 2n), all leaves at one depth, the key and node counts
//   those of the descriptor.
// - Blocks (files): live blocks (header, lock area, stored tables, records,
//   reference blocks, tree headers and nodes) and free blocks lie in the
//   data, never overlap, free blocks are filed in their size's slot, and,
//   right after a save, the bytes in use are the live blocks' sizes.
#pragma once

#include <string>
#include <vector>

#include "runtime/chainDB/database.h"

namespace chainDB::testing {

// justSaved: the stored tables are the ones in memory (right after a save,
// or in a memory database), so their blocks and the bytes in use can be
// checked too.
std::vector<std::string> invariantWalk(FILEDESCR& db, bool justSaved);

}  // namespace chainDB::testing

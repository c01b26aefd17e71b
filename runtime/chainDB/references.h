// Term references and the reference directory.
//
// A reference is 32 bits: low 16 bits a block number, high 16 bits an
// index. Direct mode (a new database): the block number is 0 and the index
// selects a directory entry holding the term's position; entry 0 is
// reserved, so reference 0 is never given out. When the 1024th reference is
// needed, the 1024 directory entries move into a 4096-byte reference block,
// the directory shrinks to that one entry and block mode begins: a directory
// entry then holds the position of a reference block of 1024 positions, and
// the index selects one of them. References given out before keep their
// values (block 0 holds the old entries).
//
// A deleted term's slot holds 0, or, while the reference waits to be given
// out again, the next reference of the free list (its head in the header).
//
// Resolution checks everything a reference or the file could get wrong:
// the index below 1024, the block number not above the current block and
// below the directory's count (direct mode: the index below the count);
// anything else is 1319.
#pragma once

#include <cstdint>

#include "runtime/chainDB/database.h"

namespace chainDB {

inline constexpr uint32_t referenceBlockSlots = 1024;
inline constexpr uint32_t referenceBlockBytes = referenceBlockSlots * 4;
inline constexpr uint32_t lastDirectIndex = 1023;

inline uint32_t referenceBlock(Ref r) { return r & 0xFFFF; }
inline uint32_t referenceIndex(Ref r) { return r >> 16; }

// The position stored for r (0 for a deleted term).
Position referencePosition(FILEDESCR& db, Ref r);
// The position of r's term; 1319 when it has none.
Position termPosition(FILEDESCR& db, Ref r);
void setReferencePosition(FILEDESCR& db, Ref r, Position p);

// A reference for a new term at p: the head of the free list when there is
// one (references reused), else the next slot; counts one live reference
// more.
Ref newReference(FILEDESCR& db, Position p);

// Frees a reference: its slot becomes 0 when references are not reused,
// else it joins the head of the free list.
void DB_delete_dbaseref(FILEDESCR& db, Ref r);

// How many references the directory can hold: a bound for walks over
// links read from a file.
uint64_t referenceSlots(const FILEDESCR& db);

// At open in block mode: reads every reference block into the cache.
void loadReferenceCache(FILEDESCR& db);
// Raises 1319 unless the directory and the header's reference fields agree
// (mode, current block, last index, counts) and the reference blocks fit
// the file's data.
void checkReferenceState(FILEDESCR& db);

}  // namespace chainDB

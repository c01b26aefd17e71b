// The block allocator of a file database, over its free lists (freeLists.h).
//
// Allocation of s bytes: s is rounded (above 1024, not in version 302) and
// counted in use. A slot of exactly s bytes (s up to 1024) gives its first
// block. Otherwise the first non-empty slot from s's slot (version 302: one
// above) up to the highest one is searched first-fit; then, for a rounded
// size, the slot below, where files written by the older rule keep such
// blocks; then the block is taken at the end of data. A block larger than
// asked is split and its remainder released without counting: above 1024
// bytes (not version 302) as a part of a multiple of 256 bytes and the rest
// below 256 (only from 8 bytes on); a remainder under 8 bytes stays with the
// block.
//
// Release of s bytes at p: rounded alike, no longer counted in use, filed
// in its slot with its size and the old slot head written at p.
//
// Garbage collection merges free blocks that touch: every free block is
// read, sorted by position and joined with its neighbours; when anything
// merged, the free lists are emptied and every block filed again, a merged
// block above 1024 bytes (not in version 302) as its leading part of its
// size modulo 256 bytes (dropped unless it is more than 8 bytes) and the
// rest, a multiple of 256, so that no block is filed by a size it does not
// have. Filing again leaves the bytes in use as they are.
//
// Every free block read from the file is checked (its place, its size,
// exactly the slot's size up to 1024 bytes), and a list walk stops after as
// many blocks as the data area can hold: a damaged list is error 1319.
#pragma once

#include <cstdint>

namespace chainDB {

class FILEDESCR;

uint32_t allocateFileBlock(FILEDESCR& db, uint32_t size);
void releaseFileBlock(FILEDESCR& db, uint32_t position, uint32_t size);

// Merges neighbouring free blocks of a file (a memory database has none):
// open (1304), inside a transaction (1327), not a read one (1331); the
// update marker is set first. Free blocks that overlap are 1319.
void GarbageCollect(FILEDESCR& db);

}  // namespace chainDB

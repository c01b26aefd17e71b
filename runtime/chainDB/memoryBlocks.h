// The blocks of a memory database: zero-filled blocks of the collected heap
// behind 32-bit positions.
//
// Positions are 32 bits in the stored formats (references, nodes, the
// directory), and 64-bit addresses do not fit them, so a memory database
// keeps a block table: a position is an index into it (0 is never one).
// The table is an uncollectable block of the collected heap, which the
// collector scans: the blocks it points to stay alive as long as they are
// in it, and are reclaimed once released. The blocks themselves hold no
// pointers (positions only) and are allocated pointer-free, under the
// external-database memory context (18). A released index is given out
// again.
#pragma once

#include <cstdint>
#include <vector>

namespace chainDB {

class MemoryBlocks {
 public:
  MemoryBlocks() = default;
  MemoryBlocks(const MemoryBlocks&) = delete;
  MemoryBlocks& operator=(const MemoryBlocks&) = delete;
  ~MemoryBlocks();

  // A new zero-filled block of size bytes; raises the kernel's 206 when the
  // heap is exhausted.
  uint32_t allocate(uint32_t size);
  // Drops the block; its memory goes back to the collector.
  void release(uint32_t position);
  // n bytes at offset inside the block at position; raises 1319 unless the
  // position holds a block and the bytes lie inside it.
  uint8_t* bytes(uint32_t position, uint32_t offset, uint32_t n);
  uint32_t blockSize(uint32_t position) const;

 private:
  void grow();

  void** table_ = nullptr;
  uint32_t capacity_ = 0;
  std::vector<uint32_t> sizes_;
  std::vector<uint32_t> freeIndexes_;
};

}  // namespace chainDB

// The linker's block pools: nearly all link data is carved from 64000-byte
// blocks and never freed piece by piece.
//
// Pool 0 lives for the whole run, pool 1 holds the scratch of the exception
// table sort, pool 2 the library search data; releasePool frees every block
// of one pool. Requests above 32000 bytes that do not fit the current block
// get a block of their own, so that the rest of the current block is kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zrk::link {

class BlockPools {
 public:
  static constexpr size_t blockSize = 64000;
  static constexpr size_t ownBlockThreshold = 32000;
  static constexpr int poolCount = 3;

  // Zeroed memory of size bytes. Sizes are raised to a multiple of 8 (not
  // just 4) so that the 64-bit fields of records carved from a pool align.
  std::byte* allocate(size_t size, int pool);
  void releasePool(int pool);

  size_t bytesLeft(int pool) const { return pools_[pool].left; }
  size_t blockCount() const { return blocks_.size(); }

 private:
  struct Block {
    int pool;
    std::unique_ptr<std::byte[]> bytes;
  };
  struct Pool {
    std::byte* next = nullptr;
    size_t left = 0;
  };
  std::byte* newBlock(size_t size, int pool);

  std::vector<Block> blocks_;  // the global block list, newest last
  Pool pools_[poolCount];
};

}  // namespace zrk::link

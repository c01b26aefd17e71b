#include "linker/blockPool.h"

#include <algorithm>

namespace zrk::link {

std::byte* BlockPools::newBlock(size_t size, int pool) {
  // Value-initialised: every block starts zeroed.
  blocks_.push_back(Block{pool, std::make_unique<std::byte[]>(size)});
  return blocks_.back().bytes.get();
}

std::byte* BlockPools::allocate(size_t size, int pool) {
  size = (size + 7) & ~size_t{7};  // a multiple of 4, kept 8 for 64-bit fields
  Pool& current = pools_[pool];
  if (size <= current.left) {
    std::byte* bytes = current.next;
    current.next += size;
    current.left -= size;
    return bytes;
  }
  if (size > ownBlockThreshold) return newBlock(size, pool);
  current.next = newBlock(blockSize, pool);
  current.left = blockSize;
  return allocate(size, pool);
}

void BlockPools::releasePool(int pool) {
  std::erase_if(blocks_, [pool](const Block& block) { return block.pool == pool; });
  pools_[pool] = Pool{};
}

}  // namespace zrk::link

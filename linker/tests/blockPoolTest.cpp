#include "linker/blockPool.h"

#include <gtest/gtest.h>

namespace zrk::link {
namespace {

TEST(BlockPools, LargeRequestFitsTheCurrentBlockOrGetsItsOwn) {
  BlockPools pools;
  std::byte* first = pools.allocate(14000, 0);  // opens a block: 50000 left
  EXPECT_EQ(pools.bytesLeft(0), 50000u);
  std::byte* carved = pools.allocate(40000, 0);
  EXPECT_EQ(carved, first + 14000);
  EXPECT_EQ(pools.bytesLeft(0), 10000u);
  EXPECT_EQ(pools.blockCount(), 1u);
  std::byte* own = pools.allocate(40000, 0);  // does not fit: a block of its own
  EXPECT_EQ(pools.blockCount(), 2u);
  EXPECT_EQ(pools.bytesLeft(0), 10000u);
  EXPECT_EQ(pools.allocate(16, 0), carved + 40000);  // the old block still serves small requests
  EXPECT_NE(own, nullptr);
}

TEST(BlockPools, MemoryIsZeroedAndReleasedByPool) {
  BlockPools pools;
  std::byte* bytes = pools.allocate(100, 2);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(bytes[i], std::byte{0});
  pools.allocate(10, 0);
  pools.allocate(64000, 2);  // larger than what is left: a block of its own
  EXPECT_EQ(pools.blockCount(), 3u);
  pools.releasePool(2);
  EXPECT_EQ(pools.blockCount(), 1u);
  EXPECT_EQ(pools.bytesLeft(2), 0u);
  EXPECT_GT(pools.bytesLeft(0), 0u);
}

TEST(BlockPools, SizesRoundUpAndAlign) {
  BlockPools pools;
  std::byte* a = pools.allocate(1, 1);
  std::byte* b = pools.allocate(1, 1);
  EXPECT_EQ(b - a, 8);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 8, 0u);
}

}  // namespace
}  // namespace zrk::link

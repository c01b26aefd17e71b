#include "foundation/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace zrk {
namespace {

bool isAligned(const void* p, std::size_t align) { return reinterpret_cast<std::uintptr_t>(p) % align == 0; }

// Every block is aligned as asked and none overlaps another, across chunk
// boundaries and for blocks larger than any chunk.
TEST(Arena, BlocksAreAlignedAndDisjoint) {
  Arena arena(256);
  std::set<std::pair<std::uintptr_t, std::uintptr_t>> blocks;
  std::size_t sizes[] = {1, 3, 8, 24, 200, 1000, Arena::maxChunkSize + 5, 17};
  std::size_t aligns[] = {1, 2, 8, 16, 64};
  for (int round = 0; round < 50; ++round)
    for (std::size_t size : sizes) {
      std::size_t align = aligns[(round + size) % 5];
      auto* p = static_cast<std::byte*>(arena.allocate(size, align));
      EXPECT_TRUE(isAligned(p, align)) << size << " " << align;
      p[0] = std::byte{1};
      p[size - 1] = std::byte{2};
      auto at = reinterpret_cast<std::uintptr_t>(p);
      auto next = blocks.lower_bound({at, 0});
      if (next != blocks.end()) EXPECT_LE(at + size, next->first);
      if (next != blocks.begin()) EXPECT_LE(std::prev(next)->second, at);
      blocks.insert({at, at + size});
    }
}

TEST(Arena, CopiesTexts) {
  Arena arena;
  std::u16string source = u"linkedQueue";
  std::u16string_view copy = arena.copy(source);
  source[0] = u'X';
  EXPECT_EQ(copy, u"linkedQueue");
  EXPECT_TRUE(arena.copy(u"").empty());
}

// The chunks of an arena over a pool go back to it when the arena goes, and
// the next arena over the pool starts in the largest of them, not in a new
// chunk and not in the first (smallest) one.
TEST(ArenaPool, NextArenaReusesTheChunksGivenBack) {
  ArenaPool pool;
  std::set<const void*> blocks;
  const void* first = nullptr;
  {
    Arena arena(&pool);
    EXPECT_EQ(arena.pool(), &pool);
    first = arena.allocate(64, 64);
    for (int i = 0; i < 20000; ++i) blocks.insert(arena.allocate(64, 64));  // several growing chunks
  }
  Arena again(&pool);
  const void* p = again.allocate(64, 64);
  EXPECT_TRUE(blocks.count(p));
  EXPECT_NE(p, first);
}

// A source that counts what it hands out and takes back.
int chunksOut = 0;
ArenaChunk countedChunk(std::size_t size) {
  ++chunksOut;
  return newArenaChunk(size);
}
void countedRelease(ArenaChunk chunk) {
  --chunksOut;
  deleteArenaChunk(chunk);
}
constexpr ArenaChunkSource countedChunks{countedChunk, countedRelease};

// Chunks come from the source the arena or pool names and all go back to
// it: when the arena goes, or, over a pool, when the pool goes.
TEST(ArenaChunkSource, EveryChunkGoesBackToItsSource) {
  {
    Arena arena(countedChunks);
    for (int i = 0; i < 20000; ++i) arena.allocate(64, 64);
    EXPECT_GT(chunksOut, 1);
  }
  EXPECT_EQ(chunksOut, 0);
  {
    ArenaPool pool(countedChunks);
    { Arena arena(&pool); arena.allocate(64, 64); }
    EXPECT_EQ(chunksOut, 1);
  }
  EXPECT_EQ(chunksOut, 0);
}

}  // namespace
}  // namespace zrk

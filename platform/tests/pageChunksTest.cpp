#include "platform/pageChunks.h"

#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

namespace zrk::platform {
namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

// Small chunks from the heap at the size asked, large ones rounded up to
// whole 2 MB; every byte of each is writable and readable back.
TEST(PageChunks, SizesAlignmentAndEveryByteUsable) {
  struct Case {
    std::size_t asked;
    std::size_t given;
  } cases[] = {{1, 1}, {64 * 1024, 64 * 1024}, {2 * megabyte - 1, 2 * megabyte - 1},
               {2 * megabyte, 2 * megabyte}, {3 * megabyte, 4 * megabyte}, {4 * megabyte, 4 * megabyte}};
  for (const Case& c : cases) {
    ArenaChunk chunk = allocatePageChunk(c.asked);
    ASSERT_NE(chunk.data, nullptr) << c.asked;
    EXPECT_EQ(chunk.size, c.given) << c.asked;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(chunk.data) % arenaChunkAlignment, 0u) << c.asked;
    std::memset(chunk.data, 0x5A, chunk.size);
    EXPECT_EQ(chunk.data[chunk.size - 1], std::byte{0x5A}) << c.asked;
    releasePageChunk(chunk);
  }
}

TEST(PageChunks, ImpossibleSizeRaisesBadAlloc) { EXPECT_THROW(allocatePageChunk(SIZE_MAX - 4096), std::bad_alloc); }

}  // namespace
}  // namespace zrk::platform

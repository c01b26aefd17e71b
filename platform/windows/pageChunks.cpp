#include "platform/pageChunks.h"

#include <cstdint>
#include <new>

#include "platform/windows/windowsApi.h"

namespace zrk::platform {
namespace {
constexpr std::size_t largeChunk = std::size_t{2} << 20;
}

// From 2 MB on, committed pages from VirtualAlloc; large pages need a
// privilege that programs do not hold, so the chunks stay in small pages.
ArenaChunk allocatePageChunk(std::size_t size) {
  if (size < largeChunk) return newArenaChunk(size);
  if (size > SIZE_MAX - (largeChunk - 1)) throw std::bad_alloc();
  const std::size_t bytes = (size + largeChunk - 1) / largeChunk * largeChunk;
  void* at = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (!at) throw std::bad_alloc();
  return {static_cast<std::byte*>(at), bytes};
}

void releasePageChunk(ArenaChunk chunk) {
  if (chunk.size < largeChunk) deleteArenaChunk(chunk);
  else VirtualFree(chunk.data, 0, MEM_RELEASE);
}

}  // namespace zrk::platform

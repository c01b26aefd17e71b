#include "platform/pageChunks.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace zrk::platform {
namespace {

constexpr std::size_t hugePage = std::size_t{2} << 20;

std::size_t roundedUp(std::size_t size, std::size_t unit) {
  if (size > SIZE_MAX - (unit - 1)) throw std::bad_alloc();
  return (size + unit - 1) & ~(unit - 1);
}

std::byte* mapped(std::size_t size) {
  void* at = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (at == MAP_FAILED) throw std::bad_alloc();
  return static_cast<std::byte*>(at);
}

}  // namespace

ArenaChunk allocatePageChunk(std::size_t size) {
  if (size < hugePage) return newArenaChunk(size);
  // Maps a huge page more and cuts the unaligned head and the tail off.
  const std::size_t bytes = roundedUp(size, hugePage);
  if (bytes > SIZE_MAX - hugePage) throw std::bad_alloc();
  std::byte* start = mapped(bytes + hugePage);
  auto at = reinterpret_cast<std::uintptr_t>(start);
  std::byte* aligned = start + ((hugePage - at % hugePage) % hugePage);
  if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
  std::byte* end = aligned + bytes;
  if (end < start + bytes + hugePage) munmap(end, static_cast<std::size_t>(start + bytes + hugePage - end));
  // Only advice: where huge pages are off the chunk stays in small pages.
  madvise(aligned, bytes, MADV_HUGEPAGE);
  return {aligned, bytes};
}

void releasePageChunk(ArenaChunk chunk) {
  if (chunk.size < hugePage) deleteArenaChunk(chunk);
  else munmap(chunk.data, chunk.size);
}

}  // namespace zrk::platform

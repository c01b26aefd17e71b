// Arena chunks for trees that take hundreds of megabytes: a chunk of 2 MB
// or more comes in whole pages straight from the system, aligned to 2 MB and
// advised for transparent huge pages where the system offers them, so that
// its first writes take one page fault per 2 MB instead of one per 4 KB. A
// smaller chunk comes from the C++ heap, which reuses memory a small parse
// gave back instead of mapping and faulting in new pages every time.
#pragma once

#include <cstddef>

#include "foundation/arena.h"

namespace zrk::platform {

// At least size bytes (the chunk's size says how many; from 2 MB on,
// rounded up to whole huge pages); raises std::bad_alloc when there is no
// memory for it.
ArenaChunk allocatePageChunk(std::size_t size);
void releasePageChunk(ArenaChunk chunk);

inline constexpr ArenaChunkSource pageArenaChunks{allocatePageChunk, releasePageChunk};

}  // namespace zrk::platform

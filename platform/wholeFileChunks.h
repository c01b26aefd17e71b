// The read loop of readWholeFile (wholeFile.h) that both systems' forms
// share: they open the file and tell what it is, this reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace zrk::platform {

// Reads the rest of an open regular file of size bytes (which only sizes
// the buffer: the file may change while it is read) in 1 MiB chunks through
// readChunk, which answers the bytes it read (0 at the end) or -1 with an
// errno code in error. Answers 0 with the bytes, or the code that ended the
// read (bytes then empty): the read's, EFBIG past limit, EINTR when stop
// answers true before a chunk.
int readChunks(std::string& bytes, uint64_t size, uint64_t limit, const std::function<bool()>& stop,
               const std::function<int64_t(char* into, size_t count, int& error)>& readChunk);

}  // namespace zrk::platform

// The read loops of readWholeFile and readWholeFileInto (wholeFile.h) that
// both systems' forms share: they open the file and tell what it is, these
// read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/wholeFile.h"

namespace zrk::platform {

// Reads the rest of an open regular file of size bytes (which only sizes
// the buffer: the file may change while it is read) in 1 MiB chunks through
// readChunk, which answers the bytes it read (0 at the end) or -1 with an
// errno code in error. Answers 0 with the bytes, or the code that ended the
// read (bytes then empty): the read's, EFBIG past limit, EINTR when stop
// answers true before a chunk.
int readChunks(std::string& bytes, uint64_t size, uint64_t limit, const std::function<bool()>& stop,
               const std::function<int64_t(char* into, size_t count, int& error)>& readChunk);

// Reads the rest of an open regular file of size bytes into the memory into
// gives for that size (asked once, only for a size within limit), through
// readChunk as above. Answers 0 when the file ended exactly after size
// bytes, else the code that ended the read: EFBIG past limit (nothing read,
// into not asked), the read's, fileChanged when the file ended early or
// holds more (it changed since its size was told).
int readExactly(uint64_t size, uint64_t limit, const std::function<char*(size_t size)>& into,
                const std::function<int64_t(char* into, size_t count, int& error)>& readChunk);

}  // namespace zrk::platform

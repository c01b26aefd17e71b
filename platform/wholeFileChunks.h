// What the two systems' forms of wholeFile.h share: each form opens the
// file and tells what it is (withRegularFile, in its wholeFile.cpp); the
// read loops here read it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/wholeFile.h"

namespace zrk::platform {

// Reads count bytes at most of an open file into into: answers the bytes
// it read (0 at the end), or -1 with an errno code in error.
using ChunkReader = std::function<int64_t(char* into, size_t count, int& error)>;

// Opens the file hostPath names without waiting and, when it is a regular
// file, answers read(its size, a reader of it); else the code that refuses
// it: the open's, EISDIR, notRegularFile. The system's form.
int withRegularFile(const std::string& hostPath, const std::function<int(uint64_t size, const ChunkReader&)>& read);

// Reads the rest of an open regular file of size bytes (which only sizes
// the buffer: the file may change while it is read) in 1 MiB chunks through
// readChunk. Answers 0 with the bytes, or the code that ended the read
// (bytes then empty): the read's, EFBIG past limit, EINTR when stop answers
// true before a chunk.
int readChunks(std::string& bytes, uint64_t size, uint64_t limit, const std::function<bool()>& stop,
               const ChunkReader& readChunk);

// Reads the rest of an open regular file of size bytes into the memory into
// gives for that size (asked once, only for a size within limit), through
// readChunk. Answers 0 when the file ended exactly after size bytes, else
// the code that ended the read: EFBIG past limit (nothing read, into not
// asked), the read's, fileChanged when the file ended early or holds more
// (it changed since its size was told).
int readExactly(uint64_t size, uint64_t limit, const std::function<char*(size_t size)>& into,
                const ChunkReader& readChunk);

}  // namespace zrk::platform

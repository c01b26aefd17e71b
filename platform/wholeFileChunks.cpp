#include "platform/wholeFileChunks.h"

#include <algorithm>
#include <cerrno>

namespace zrk::platform {

int readChunks(std::string& bytes, uint64_t size, uint64_t limit, const std::function<bool()>& stop,
               const std::function<int64_t(char* into, size_t count, int& error)>& readChunk) {
  constexpr size_t chunkSize = size_t{1} << 20;
  // A file larger than the address space cannot be held either.
  limit = std::min<uint64_t>(limit, SIZE_MAX / 2 - chunkSize);
  int error = size > limit ? EFBIG : 0;
  if (error == 0) bytes.reserve(static_cast<size_t>(size) + chunkSize);
  while (error == 0) {
    if (stop && stop()) {
      error = EINTR;
      break;
    }
    size_t length = bytes.size();
    bytes.resize(length + chunkSize);
    int64_t got = readChunk(bytes.data() + length, chunkSize, error);
    bytes.resize(length + static_cast<size_t>(std::max<int64_t>(got, 0)));
    if (got <= 0) break;
    if (bytes.size() > limit) error = EFBIG;
  }
  if (error != 0) bytes = {};
  return error;
}

}  // namespace zrk::platform

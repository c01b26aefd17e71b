#include "platform/wholeFileChunks.h"

#include <algorithm>
#include <cerrno>

namespace zrk::platform {
namespace {

constexpr size_t chunkSize = size_t{1} << 20;

// The caller's limit, within what the address space can hold.
uint64_t heldLimit(uint64_t limit) { return std::min<uint64_t>(limit, SIZE_MAX / 2 - chunkSize); }

}  // namespace

int readChunks(std::string& bytes, uint64_t size, uint64_t limit, const std::function<bool()>& stop,
               const ChunkReader& readChunk) {
  limit = heldLimit(limit);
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

int readExactly(uint64_t size, uint64_t limit, const std::function<char*(size_t size)>& into,
                const ChunkReader& readChunk) {
  if (size > heldLimit(limit)) return EFBIG;
  char* buffer = into(static_cast<size_t>(size));
  int error = 0;
  // One read per gigabyte: what both systems take in one call.
  for (size_t done = 0; done < size;) {
    int64_t got = readChunk(buffer + done, std::min<size_t>(static_cast<size_t>(size) - done, size_t{1} << 30), error);
    if (got < 0) return error;
    if (got == 0) return fileChanged;
    done += static_cast<size_t>(got);
  }
  // A byte more means the file grew after its size was told.
  char more;
  int64_t got = readChunk(&more, 1, error);
  return got < 0 ? error : got > 0 ? fileChanged : 0;
}

WholeFile readWholeFile(const std::string& hostPath, uint64_t limit, const std::function<bool()>& stop) {
  WholeFile result;
  result.error = withRegularFile(hostPath, [&](uint64_t size, const ChunkReader& readChunk) {
    return readChunks(result.bytes, size, limit, stop, readChunk);
  });
  return result;
}

int readWholeFileInto(const std::string& hostPath, uint64_t limit, const std::function<char*(size_t size)>& into) {
  return withRegularFile(hostPath, [&](uint64_t size, const ChunkReader& readChunk) {
    return readExactly(size, limit, into, readChunk);
  });
}

}  // namespace zrk::platform

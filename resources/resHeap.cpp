#include "resources/resHeap.h"

#include <cstring>
#include <limits>

#include "runtime/kernel/collectedHeap.h"

namespace ZrkResource {

uint8_t* newBytes(size_t size) { return static_cast<uint8_t*>(ZRK::Kernel::AllocAtomicHeap(size)); }

uint8_t* newSizedBlock(size_t size) {
  // The heap refuses the largest request with its own error.
  if (size > std::numeric_limits<uint32_t>::max() - 4) ZRK::Kernel::AllocAtomicHeap(std::numeric_limits<size_t>::max());
  uint32_t total = static_cast<uint32_t>(size + 4);
  uint8_t* block = newBytes(total);
  std::memcpy(block, &total, 4);
  std::memset(block + 4, 0, size);
  return block + 4;
}

uint32_t sizedBlockBytes(const uint8_t* block) {
  uint32_t total;
  std::memcpy(&total, block - 4, 4);
  return total < 4 ? 0 : total - 4;
}

}  // namespace ZrkResource

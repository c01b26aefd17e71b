#include "runtime/chainDB/memoryBlocks.h"

#include <cstring>

#include "runtime/chainDB/chainDBErrors.h"
#include "runtime/kernel/collectedHeap.h"

namespace chainDB {
namespace {

constexpr uintptr_t externalDatabaseContext = 18;
constexpr uint32_t firstCapacity = 64;

}  // namespace

MemoryBlocks::~MemoryBlocks() { ZRK::Kernel::ReleaseHeap(table_); }

void MemoryBlocks::grow() {
  uint32_t grown = capacity_ == 0 ? firstCapacity : capacity_ * 2;
  if (table_ == nullptr) {
    table_ = static_cast<void**>(ZRK::Kernel::AllocUncollectableHeap(grown * sizeof(void*)));
  } else {
    table_ = static_cast<void**>(ZRK::Kernel::ReAllocHeap(table_, grown * sizeof(void*)));
  }
  std::memset(table_ + capacity_, 0, (grown - capacity_) * sizeof(void*));
  capacity_ = grown;
  if (sizes_.empty()) sizes_.push_back(0);  // index 0 is never a position
}

uint32_t MemoryBlocks::allocate(uint32_t size) {
  void* block = ZRK::Kernel::AllocAtomicHeapWithContext(size, externalDatabaseContext, 0);
  std::memset(block, 0, size);
  uint32_t index;
  if (!freeIndexes_.empty()) {
    index = freeIndexes_.back();
    freeIndexes_.pop_back();
  } else {
    if (sizes_.size() + 1 > capacity_) grow();
    index = static_cast<uint32_t>(sizes_.size());
    sizes_.push_back(0);
  }
  table_[index] = block;
  sizes_[index] = size;
  return index;
}

void MemoryBlocks::release(uint32_t position) {
  bytes(position, 0, 0);
  table_[position] = nullptr;
  sizes_[position] = 0;
  freeIndexes_.push_back(position);
}

uint8_t* MemoryBlocks::bytes(uint32_t position, uint32_t offset, uint32_t n) {
  if (position == 0 || position >= sizes_.size() || table_[position] == nullptr || offset > sizes_[position] ||
      n > sizes_[position] - offset) {
    raiseError(chainDB_InvalidRefVal);
  }
  return static_cast<uint8_t*>(table_[position]) + offset;
}

uint32_t MemoryBlocks::blockSize(uint32_t position) const {
  return position < sizes_.size() ? sizes_[position] : 0;
}

}  // namespace chainDB

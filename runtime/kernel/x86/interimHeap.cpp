#include "runtime/kernel/x86/interimHeap.h"

#include <gc/gc.h>

#include <cstdlib>
#include <cstring>

namespace ZRK::Kernel::interimHeap {

namespace {
void* orExit(void* block) {
  if (block == nullptr) std::abort();  // the kernel's heap raises 206 here
  return block;
}
}  // namespace

void* allocate(size_t size) { return orExit(GC_MALLOC(size)); }

void* allocateAtomic(size_t size) {
  void* block = orExit(GC_MALLOC_ATOMIC(size));
  std::memset(block, 0, size);
  return block;
}

const char16_t* copyString(std::u16string_view text) {
  auto* copy = static_cast<char16_t*>(allocateAtomic((text.size() + 1) * sizeof(char16_t)));
  std::memcpy(copy, text.data(), text.size() * sizeof(char16_t));
  return copy;
}

}  // namespace ZRK::Kernel::interimHeap

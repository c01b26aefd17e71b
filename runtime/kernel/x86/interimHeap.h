// The least of the collected heap that the execution model needs, straight
// on the collector, until the kernel's heap interface (with its memory
// profile contexts and error 206) joins it.
#pragma once

#include <cstddef>
#include <string_view>

namespace ZRK::Kernel::interimHeap {

// Zero-filled collected memory that may hold pointers.
void* allocate(size_t size);
// Zero-filled collected memory that the collector does not scan.
void* allocateAtomic(size_t size);
// A zero-terminated copy of text on the collected heap.
const char16_t* copyString(std::u16string_view text);

}  // namespace ZRK::Kernel::interimHeap

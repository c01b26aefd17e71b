// Whether memory can be read, asked of the system without touching it (in
// place of IsBadReadPtr). Used by error reporting, which must not fault.
#pragma once

#include <cstddef>

namespace ZRK::Kernel {

bool isReadable(const void* address, size_t size);

}  // namespace ZRK::Kernel

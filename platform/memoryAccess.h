// Whether memory can be read, asked of the system without touching it (in
// place of IsBadReadPtr). Used by error reporting, which must not fault.
#pragma once

#include <cstddef>

namespace zrk::platform {

bool isReadable(const void* address, size_t size);

}  // namespace zrk::platform

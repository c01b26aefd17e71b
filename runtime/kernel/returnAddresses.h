// The return addresses above a raise point, for the backtrace of its trap
// information: each build finds them its own way (the host build through
// the C library's unwinder, the x86 build by walking the machine stack
// within the thread block's bounds, which also works on the little stack
// left after an overflow).
#pragma once

#include <cstdint>
#include <span>

namespace ZRK::Kernel {

// Fills entries with the return addresses of the caller's callers, nearest
// first; leaves the rest as they are (0). Never allocates.
void collectReturnAddresses(std::span<uintptr_t> entries);

}  // namespace ZRK::Kernel

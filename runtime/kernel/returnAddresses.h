// The return addresses above a raise point, for the backtrace of its trap
// information: each build finds them its own way (the host build through
// the C library's unwinder, the x86 build by walking the machine stack
// within the thread block's bounds, which also works on the little stack
// left after an overflow).
#pragma once

#include <cstdint>
#include <span>

namespace ZRK::Kernel {

// Code lies strictly between these: the first and last 64 KiB of the
// address space are never mapped, so a stack word there is no return
// address.
inline constexpr uintptr_t lowestCodeAddress = 0x00010000;
inline constexpr uintptr_t highestCodeAddress = UINTPTR_MAX - 0x00010000;

constexpr bool isInCodeRange(uintptr_t address) {
  return address > lowestCodeAddress && address < highestCodeAddress;
}

// Fills entries with the return addresses of the caller's callers, nearest
// first; leaves the rest as they are (0). Never allocates.
void collectReturnAddresses(std::span<uintptr_t> entries);

}  // namespace ZRK::Kernel

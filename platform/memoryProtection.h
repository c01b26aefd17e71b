// Page protection, in place of VirtualProtect: the kernel makes code pages
// writable for a moment (to patch them) and puts their protection back.
#pragma once
#include <cstddef>
#include <optional>

namespace zrk::platform {

// Makes the pages that hold [address, address + size) readable, writable
// and executable. Answers the protection the first of them had, as a value
// only restoreProtection reads; fails (nullopt, errno set) when the system
// refuses.
std::optional<int> makeWritable(void* address, size_t size);

// Gives the pages that hold [address, address + size) a protection that
// makeWritable answered. Fails (false, errno set) when the system refuses.
bool restoreProtection(void* address, size_t size, int protection);

}  // namespace zrk::platform

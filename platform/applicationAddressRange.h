// The range of addresses that application code and data of this process
// may occupy, as the system reports it (in place of the lowest and highest
// application addresses of GetSystemInfo).
#pragma once

#include <cstdint>

namespace zrk::platform {

struct ApplicationAddressRange {
  uintptr_t lowest;   // the lowest address a mapping may start at
  uintptr_t highest;  // the last byte of the address space a process may map
};

// Linux: the lowest address is the system's mmap_min_addr (one 64 KB unit
// when that cannot be read); the highest is the end of the user address
// space, less its guard page, of an x86 process of this word size on a
// 64-bit kernel (47-bit addresses for 64-bit code, 4 GB for 32-bit code).
ApplicationAddressRange applicationAddressRange();

}  // namespace zrk::platform

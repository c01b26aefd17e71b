#include "platform/applicationAddressRange.h"

#include <fstream>

namespace zrk::platform {

ApplicationAddressRange applicationAddressRange() {
  uintptr_t lowest = 0x10000;
  std::ifstream minimum("/proc/sys/vm/mmap_min_addr");
  unsigned long long value;
  if (minimum >> value && value > 0) lowest = static_cast<uintptr_t>(value);
  if constexpr (sizeof(void*) == 4)
    return {lowest, 0xFFFFDFFF};
  else
    return {lowest, static_cast<uintptr_t>(0x00007FFFFFFFEFFFull)};
}

}  // namespace zrk::platform

// The return addresses on the calling thread's stack, innermost first.
#pragma once
#include <cstddef>

namespace zrk::platform {

// Fills frames with up to count return addresses: frame 0 lies in the
// caller of captureReturnAddresses, frame 1 in its caller, and so on.
// Answers how many were found.
size_t captureReturnAddresses(void** frames, size_t count);

}  // namespace zrk::platform

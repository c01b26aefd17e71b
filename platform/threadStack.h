// The calling thread's stack, as the system set it up.
#pragma once
#include <cstdint>

namespace zrk::platform {

struct ThreadStack {
  uintptr_t base;   // one past the highest byte (the stack grows down from it)
  uintptr_t limit;  // the lowest byte it may grow to
};

// {0, 0} when the system does not tell.
ThreadStack currentThreadStack();

}  // namespace zrk::platform

// A detached operating-system thread with a name that debuggers show and
// the stack size asked for (0: the smallest stack the system allows).
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace zrk::platform {

// Names longer than the system's limit (15 bytes on Linux) are cut.
// Fails when the thread cannot be started.
bool startNamedThread(std::string_view name, std::function<void()> body, size_t stackSize = 0);

}  // namespace zrk::platform

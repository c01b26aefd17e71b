// A detached operating-system thread with a name that debuggers show and
// the smallest stack the system allows.
//
// Operating-system code kept here until it moves to platform/.
#pragma once
#include <functional>
#include <string_view>

namespace zrk::compiler {

// Names longer than the system's limit (15 bytes on Linux) are cut.
// Fails when the thread cannot be started.
bool startNamedThread(std::string_view name, std::function<void()> body);

}  // namespace zrk::compiler

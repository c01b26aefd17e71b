// The calling thread's locale (SetThreadLocale), which the system's
// formatting and sorting of that thread follow.
#pragma once

#include <cstdint>

namespace zrk::platform {

// False when the system refuses the locale id. Linux: the system's
// formatting is not used by this program, so every id is taken and
// nothing changes.
bool setThreadLocale(uint32_t localeId);

}  // namespace zrk::platform

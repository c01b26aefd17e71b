// The answers of a timed wait, as the system's wait functions give them.
#pragma once

#include <cstdint>

namespace zrk::threads {

inline constexpr uint32_t waitObject0 = 0;    // the awaited thing happened
inline constexpr uint32_t waitTimeout = 258;  // the time ran out first
inline constexpr uint32_t infinite = 0xFFFFFFFF;  // a wait without time limit

}  // namespace zrk::threads

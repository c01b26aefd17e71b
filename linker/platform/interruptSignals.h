// Console interruption for the linker (belongs in platform/ once shared).
//
// The linker runs single-threaded and only polls: the handler re-arms the
// signal as ignored (a second Ctrl+C has no effect) and counts it.
#pragma once

#include <cstdint>

namespace zrk::link::platform {

// Installs the counting handler for the interruption (SIGINT), termination
// (SIGTERM) and break (SIGQUIT, the console's Ctrl+\) signals and sets the
// count to 0. Abort is left alone so that a crash still ends the process.
void installInterruptHandlers();

// Signals received since installInterruptHandlers.
uint32_t interruptCount();

}  // namespace zrk::link::platform

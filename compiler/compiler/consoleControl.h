// The console control handler: the first Ctrl+C (SIGINT), Ctrl+Break
// (SIGQUIT), close (SIGHUP) or shut-down (SIGTERM) only records a stop
// request, which the compiler looks at after the file being compiled; a
// second one ends the process at once through the system's default action.
//
// Operating-system code kept here until it moves to platform/.
#pragma once
#include <atomic>
#include <cstdint>

namespace zrk::compiler::consoleControl {

// The stop request: absent, or the control type (0 Ctrl+C, 1 Ctrl+Break,
// 2 close, 6 shut-down) or 888 for the development environment's stop
// event. One word, written by a signal handler or the stop-channel thread.
inline constexpr uint32_t noStop = 0xFFFFFFFFu;
inline constexpr uint32_t stopEventSignalled = 888;
std::atomic<uint32_t>& ctrlBreakOccured();
inline bool stopRequested() { return ctrlBreakOccured().load() != noStop; }

// Fails when the handler could not be installed; remove only after a
// successful add.
bool addHandler();
void removeHandler();

}  // namespace zrk::compiler::consoleControl

// Console control requests: Ctrl+C (SIGINT), Ctrl+Break (SIGQUIT), close
// (SIGHUP) and shut-down (SIGTERM), with the control types Windows gives
// them (0, 1, 2 and 6).
//
// The handler only records: the first request's type and the number of
// requests, which the program looks at when it suits it (after the file
// being compiled, between the linker's steps). What a second request does is
// the program's choice: end the process at once through the system's
// default action, or be ignored.
#pragma once

#include <atomic>
#include <cstdint>

namespace zrk::platform::consoleControl {

inline constexpr uint32_t noStop = 0xFFFFFFFFu;

enum class SecondRequest { endsProcess, isIgnored };

// The first request's control type, or noStop. A program may store codes of
// its own here (another way of being asked to stop). One lock-free word,
// written from the signal handler.
std::atomic<uint32_t>& ctrlBreakOccured();
inline bool stopRequested() { return ctrlBreakOccured().load() != noStop; }

// Requests received since addHandler.
uint32_t requestCount();

// Resets the record and installs the handler. Fails when it could not be
// installed; remove only after a successful add.
bool addHandler(SecondRequest second);
void removeHandler();

}  // namespace zrk::platform::consoleControl

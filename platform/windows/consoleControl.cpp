#include "platform/consoleControl.h"

#include "platform/windows/windowsApi.h"

namespace zrk::platform::consoleControl {
namespace {

std::atomic<uint32_t> flag{noStop};
std::atomic<uint32_t> count{0};
std::atomic<SecondRequest> policy{SecondRequest::endsProcess};

// Runs on a thread the system starts for each request. The control types
// are the system's own (Ctrl+C 0, Ctrl+Break 1, close 2, log-off 5,
// shut-down 6). Answering FALSE hands the request on to the system's
// default handler, which ends the process.
BOOL WINAPI ctrlBreakHandler(DWORD type) {
  count.fetch_add(1);
  uint32_t expected = noStop;
  if (flag.compare_exchange_strong(expected, type)) return TRUE;
  return policy.load() == SecondRequest::isIgnored ? TRUE : FALSE;
}

}  // namespace

std::atomic<uint32_t>& ctrlBreakOccured() { return flag; }

uint32_t requestCount() { return count.load(); }

bool addHandler(SecondRequest second) {
  flag.store(noStop);
  count.store(0);
  policy.store(second);
  return SetConsoleCtrlHandler(ctrlBreakHandler, TRUE) != 0;
}

void removeHandler() { SetConsoleCtrlHandler(ctrlBreakHandler, FALSE); }

}  // namespace zrk::platform::consoleControl

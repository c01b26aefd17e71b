#include "runtime/support/monitor.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>

#include "platform/process.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/kernel/systemApiError.h"
#include "runtime/support/runStrings.h"

namespace ZRK::RunTime {

struct MonitorState {
  uint32_t owner;  // thread id; 0 when free
  uint32_t depth;
};

struct EntryGuardState {
  bool signaled;
};

namespace {

std::mutex stateLock;
std::condition_variable stateChanged;

bool enterable(const MonitorState& m, uint32_t self) { return m.owner == 0 || m.owner == self; }

void take(MonitorState& m, uint32_t self) {
  m.owner = self;
  ++m.depth;
}

[[noreturn]] void monitorApiFailed(const char* apiName, int code) {
  ZRK::Kernel::RunTimeErrorFromModule(runModule(), 331, {apiName, code, ZRK::Kernel::GetErrorCodeAsString(code)});
}

template <typename T>
T* newState(T initial) {
  auto* state = static_cast<T*>(ZRK::Kernel::AllocAtomicHeap(sizeof(T)));
  *state = initial;
  return state;
}

}  // namespace

MonitorHandle ZRK_STDCALL createMonitor() { return newState(MonitorState{0, 0}); }

EntryGuardHandle ZRK_STDCALL createEntryGuard(uintptr_t initiallySignaled) {
  return newState(EntryGuardState{initiallySignaled == languageTrue});
}

void ZRK_STDCALL setSignaled(EntryGuardHandle guard, uintptr_t signaled) {
  {
    std::lock_guard hold(stateLock);
    guard->signaled = signaled == languageTrue;
  }
  stateChanged.notify_all();
}

void ZRK_STDCALL enterMonitor(MonitorHandle monitor) {
  uint32_t self = zrk::platform::currentThreadId();
  std::unique_lock hold(stateLock);
  stateChanged.wait(hold, [&] { return enterable(*monitor, self); });
  take(*monitor, self);
}

void ZRK_STDCALL enterGuardedMonitor(MonitorHandle monitor, EntryGuardHandle guard) {
  uint32_t self = zrk::platform::currentThreadId();
  std::unique_lock hold(stateLock);
  stateChanged.wait(hold, [&] { return guard->signaled && enterable(*monitor, self); });
  take(*monitor, self);
}

void ZRK_STDCALL leaveMonitor(MonitorHandle monitor) {
  uint32_t self = zrk::platform::currentThreadId();
  {
    std::lock_guard hold(stateLock);
    if (monitor->owner == self) {
      if (--monitor->depth == 0) monitor->owner = 0;
      self = 0;
    }
  }
  if (self != 0) monitorApiFailed("ReleaseMutex", EPERM);
  stateChanged.notify_all();
}

}  // namespace ZRK::RunTime

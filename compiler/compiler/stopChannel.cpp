#include "compiler/compiler/stopChannel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "compiler/compiler/consoleControl.h"
#include "compiler/compiler/namedThread.h"
#include "foundation/exception.h"
#include "foundation/format.h"
#include "platform/namedLock.h"

namespace zrk::compiler {

struct StopChannel::Shared {
  explicit Shared(std::u16string_view name) : event(name) {}
  platform::NamedEvent event;
  std::atomic<bool> released{false};
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
};

std::u16string stopEventName(std::u16string_view ideCommunication, uint32_t processId) {
  return zrk::format(u"%s_%08X", ideCommunication, processId);
}

StopChannel::StopChannel(std::u16string_view eventName) : shared_(std::make_shared<Shared>(eventName)) {
  bool started = startNamedThread("Communication to IDE", [shared = shared_] {
    // Waits in slices so that a release ends the wait without a stop.
    while (!shared->released.load()) {
      if (shared->event.waitFor(std::chrono::milliseconds(20))) {
        if (!shared->released.load()) consoleControl::ctrlBreakOccured().store(consoleControl::stopEventSignalled);
        break;
      }
    }
    std::lock_guard lock(shared->mutex);
    shared->done = true;
    shared->ended.notify_all();
  });
  if (!started) throw Exception(u"stopChannel::threadNotStarted", u"The stop channel thread could not be started");
}

void StopChannel::release() {
  if (!shared_) return;
  shared_->released.store(true);
  std::unique_lock lock(shared_->mutex);
  shared_->ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return shared_->done; });
  lock.unlock();
  shared_.reset();
}

StopChannel::~StopChannel() {
  // Not released (a stop was recorded): the thread ends with the process.
  if (shared_) shared_->released.store(true);
}

}  // namespace zrk::compiler

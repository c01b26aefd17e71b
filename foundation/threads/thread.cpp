#include "foundation/threads/thread.h"

#include "foundation/exception.h"
#include "foundation/ustring.h"
#include "platform/namedThread.h"

namespace zrk::threads {

thread thread::start(std::string_view name, std::function<void()> body, size_t stackSize) {
  auto ended = std::make_shared<manualResetEvent>();
  // The event is shared: the body signals it even after the handle is gone.
  bool started = platform::startNamedThread(
      name,
      [ended, body = std::move(body)] {
        body();
        ended->setSignaled();
      },
      stackSize);
  if (!started) throw Exception(u"thread::cannotStart").with(extraName::arguments, fromUtf8Lossy(name));
  return thread(std::move(ended));
}

bool thread::isActive() const { return !ended_->isSignaled(); }

uint32_t thread::wait(uint32_t milliseconds) const { return ended_->wait(milliseconds); }

}  // namespace zrk::threads

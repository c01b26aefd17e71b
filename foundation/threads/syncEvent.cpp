#include "foundation/threads/syncEvent.h"

#include <chrono>

namespace zrk::threads {

void syncEvent::setSignaled() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  if (kind_ == reset::manual)
    changed_.notify_all();
  else
    changed_.notify_one();
}

void syncEvent::resetSignaled() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool syncEvent::isSignaled() const {
  std::lock_guard lock(mutex_);
  return set_;
}

uint32_t syncEvent::wait(uint32_t milliseconds) {
  std::unique_lock lock(mutex_);
  auto isSet = [this] { return set_; };
  if (milliseconds == infinite)
    changed_.wait(lock, isSet);
  else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isSet))
    return waitTimeout;
  if (kind_ == reset::automatic) set_ = false;
  return waitObject0;
}

}  // namespace zrk::threads

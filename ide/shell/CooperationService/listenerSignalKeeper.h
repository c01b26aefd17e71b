// Signals without a value: the plain keeper, whose sendSignal calls every
// listener, and the timer keeper, which a window timer sends at a fixed
// interval while (and only while) it has listeners.
#pragma once

#include <string>

#include "ide/shell/CooperationService/listenerResult.h"
#include "ide/shell/CooperationService/signalListener.h"

namespace zrk::ide {

using plainListener = signalListener<>;

class listenerSignalKeeper : public listenerResult<plainListener> {
 public:
  explicit listenerSignalKeeper(std::u16string name) : listenerResult(std::move(name)) {}

  // Sets ok and toBeContinue to true, then calls the listeners in order
  // until one clears toBeContinue. Synchronous; a listener's exception
  // ends the delivery and reaches the sender.
  void sendSignal() {
    ok(true);
    toBeContinue(true);
    deliver();
  }
};

class listenerTimerSignalKeeper;

// Who runs the timers of timer keepers: the communication window.
class timerHost {
 public:
  virtual ~timerHost() = default;
  // Start or stop the timer that sends the keeper every interval ms.
  virtual void setTimer(listenerTimerSignalKeeper& keeper, unsigned interval) = 0;
  virtual void killTimer(listenerTimerSignalKeeper& keeper) = 0;
};

class listenerTimerSignalKeeper : public listenerSignalKeeper {
 public:
  listenerTimerSignalKeeper(std::u16string name, unsigned interval, timerHost& timers)
      : listenerSignalKeeper(std::move(name)), interval_(interval), timers_(timers) {}
  unsigned interval() const { return interval_; }

 protected:
  void firstListenerArrive() override { timers_.setTimer(*this, interval_); }
  void lastListenerLeave() override { timers_.killTimer(*this); }

 private:
  unsigned interval_;
  timerHost& timers_;
};

}  // namespace zrk::ide

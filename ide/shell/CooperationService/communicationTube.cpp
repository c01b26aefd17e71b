#include "ide/shell/CooperationService/communicationTube.h"

#include "foundation/exceptions/nativeCallException.h"
#include "foundation/format.h"
#include "ide/shell/CooperationService/copyDataText.h"

namespace zrk::ide {
namespace {

uintptr_t timerId(const listenerTimerSignalKeeper& keeper) { return reinterpret_cast<uintptr_t>(&keeper); }

}  // namespace

std::u16string communicationWindowName(uint32_t processId) {
  return format(u"%s_%08X", communicationTube::className, processId);
}

communicationTube::communicationTube(historyRecorder& history, platform::MessageOnlyWindows& windows, tubeHost& host,
                                     uint32_t processId)
    : history_(history), windows_(windows), host_(host), processId_(processId) {}

communicationTube::~communicationTube() = default;

void communicationTube::initializePackage(cooperationService& signals) {
  signals.ideState().add(listenerSignalTerm<bool>::listener::bound(this, &communicationTube::ideListener));
}

void communicationTube::ideListener(const bool& value) {
  if (value)
    initEventHandler();
  else
    termEventHandler();
}

void communicationTube::initEventHandler() {
  std::u16string name = communicationWindowName(processId_);
  auto made = windows_.create(
      className, name, [this](const platform::WindowMessage& m) { return wndProc0(m); },
      [this](std::exception_ptr trace) {
        recordException(trace);
        postException(trace);
      });
  std::lock_guard lock(windowLock_);
  windowName_ = std::move(name);
  communicateWindow_ = std::move(made);
  // The own timer starts as the window comes (a failure raises "SetTimer"
  // and leaves the window to termEventHandler).
  communicateWindow_->setTimer(ownTimer, ownTimerPeriod);
  for (const auto& [id, timer] : signalTimers_) communicateWindow_->setTimer(id, timer.interval);
}

void communicationTube::termEventHandler() {
  std::lock_guard lock(windowLock_);
  if (!communicateWindow_) return;
  try {
    communicateWindow_->killTimer(ownTimer);
  } catch (const Exception&) {
    // The timer goes with the window anyway.
  }
  communicateWindow_->destroy();
  communicateWindow_.reset();
}

bool communicationTube::windowExists() const {
  std::lock_guard lock(windowLock_);
  return communicateWindow_ != nullptr;
}

std::u16string communicationTube::windowName() const {
  std::lock_guard lock(windowLock_);
  return windowName_;
}

void communicationTube::addInterProcessCommunication(key k, handler h) {
  interProcessCommunicationPredicate_.emplace_back(k, std::move(h));
}

void communicationTube::postToMessage(std::u16string text) {
  postAny({queueItem::kind::msg, nullptr, std::move(text)});
}

void communicationTube::postActionRun(std::function<void()> action) {
  postAny({queueItem::kind::run, std::move(action), {}});
}

void communicationTube::postActionFileChange(std::u16string fileName) {
  postAny({queueItem::kind::changed, nullptr, std::move(fileName)});
}

void communicationTube::postAny(queueItem item) {
  notifyQueue_.enqueue(std::move(item));
  std::lock_guard lock(windowLock_);
  // A message posted without the window would go to the posting thread's
  // own queue and be lost: the item waits for the window's timer instead.
  if (!communicateWindow_) return;
  if (uint32_t code = communicateWindow_->post(postedMessage))
    throw nativeCallException(u"PostMessage", code, {});
}

void communicationTube::postException(std::exception_ptr trace) {
  host_.postAction([this, trace] { host_.presentException(trace); });
}

void communicationTube::recordException(std::exception_ptr trace, std::source_location where) {
  history_.event_explicit(programPoint::of(where), u"!!! EXCEPTION", trace);
}

void communicationTube::setTimer(listenerTimerSignalKeeper& keeper, unsigned interval) {
  std::lock_guard lock(windowLock_);
  if (communicateWindow_) communicateWindow_->setTimer(timerId(keeper), interval);
  signalTimers_[timerId(keeper)] = {&keeper, interval};
}

void communicationTube::killTimer(listenerTimerSignalKeeper& keeper) {
  std::lock_guard lock(windowLock_);
  signalTimers_.erase(timerId(keeper));
  if (communicateWindow_) communicateWindow_->killTimer(timerId(keeper));
}

void communicationTube::deployMsg(key k, const std::u16string& text) {
  for (const auto& [handlerKey, h] : interProcessCommunicationPredicate_) {
    if (handlerKey != k) continue;
    try {
      h(text);
    } catch (...) {
      recordException(std::current_exception());
      postException(std::current_exception());
    }
  }
}

void communicationTube::doNotify() {
  if (std::optional<queueItem> item = notifyQueue_.tryDequeue()) doNotify2(*item);
}

void communicationTube::doNotify2(queueItem& item) {
  switch (item.which) {
    case queueItem::kind::run:
      try {
        item.action();
      } catch (...) {
        recordException(std::current_exception());
        postException(std::current_exception());
      }
      break;
    case queueItem::kind::msg:
      host_.messageStream().write(item.text);
      break;
    case queueItem::kind::changed: {
      std::u16string fileName = item.text;
      host_.delayCall(fileChangeDelay, u"communicationTube::doNotify2 " + fileName,
                      [this, fileName] { host_.fileChanged(fileName); });
      break;
    }
  }
}

std::optional<intptr_t> communicationTube::wndProc0(const platform::WindowMessage& m) {
  switch (m.number) {
    case platform::WM_TIMER_message:
      if (m.wParam == ownTimer) {
        doNotify();
      } else {
        listenerTimerSignalKeeper* keeper = nullptr;
        {
          std::lock_guard lock(windowLock_);
          auto found = signalTimers_.find(m.wParam);
          if (found != signalTimers_.end()) keeper = found->second.keeper;
        }
        // A timer signal's listener that raises loses nothing: the next
        // tick sends the signal again.
        if (keeper) try {
            keeper->sendSignal();
          } catch (...) {
          }
      }
      return 0;
    case platform::WM_COPYDATA_message:
      deployMsg(static_cast<key>(m.copyDataKey), copyDataText(m.copyData));
      return 1;
    case postedMessage:
      doNotify();
      return 1;
    default:
      return std::nullopt;
  }
}

}  // namespace zrk::ide

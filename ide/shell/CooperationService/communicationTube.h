// The communication window: a hidden message-only window on the GUI thread
// that runs work other threads hand it (actions, texts for the Messages
// window, file-change notices; one queued item per posted message or tick
// of its own one-second timer), owns the timers of timer signals, passes
// WM_COPYDATA texts from other processes (the compiler's per-file
// messages, keys 42 and 41) to the handlers registered for their key, and
// records and reports every exception of the work it runs.
//
// The window exists while the ideState signal is true. The queue exists
// from construction: items posted before the window exists wait for it
// and are handled by its timer. One tube per run, owned by the
// environment's context.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commonTools/HistoryRecorder/historyRecorder.h"
#include "foundation/threads/monitorQueue.h"
#include "ide/shell/CooperationService/cooperationService.h"
#include "ide/shell/CooperationService/tubeHost.h"
#include "platform/messageOnlyWindow.h"

namespace zrk::ide {

class communicationTube : public timerHost {
 public:
  static constexpr std::u16string_view className = u"IDECommunicationTube";
  static constexpr uint32_t postedMessage = 12136;
  static constexpr uintptr_t ownTimer = 1111;
  static constexpr unsigned ownTimerPeriod = 1000;
  static constexpr unsigned fileChangeDelay = 30;

  // The work handed to the GUI thread.
  struct queueItem {
    enum class kind { run, msg, changed };
    kind which;
    std::function<void()> action;  // run
    std::u16string text;           // msg: the text; changed: the file name
  };
  using key = uint32_t;
  using handler = std::function<void(const std::u16string&)>;

  communicationTube(historyRecorder& history, platform::MessageOnlyWindows& windows, tubeHost& host,
                    uint32_t processId);
  ~communicationTube() override;
  communicationTube(const communicationTube&) = delete;
  communicationTube& operator=(const communicationTube&) = delete;

  // Registers ideListener on the ideState signal.
  void initializePackage(cooperationService& signals);
  // True creates the window, false destroys it.
  void ideListener(const bool& value);
  // Creates the window "IDECommunicationTube_%08X" (the process id in
  // upper-case hexadecimal); raises the system's errors of the creation.
  void initEventHandler();
  // Destroys the window and unregisters its class; nothing without a
  // window. Raises the native-call errors of "DestroyWindow" and
  // "UnregisterClass".
  void termEventHandler();
  bool windowExists() const;

  // The name other processes find the window by.
  std::u16string windowName() const;
  // Appends a handler for a WM_COPYDATA key; handlers are never removed.
  void addInterProcessCommunication(key k, handler h);

  // Any thread: queue the item and, while the window exists, post the
  // window message; without the window the item waits for its timer. A
  // refused post raises the native-call error of "PostMessage" in the
  // posting thread (the item stays queued).
  void postToMessage(std::u16string text);
  void postActionRun(std::function<void()> action);
  void postActionFileChange(std::u16string fileName);
  void postAny(queueItem item);

  // Shows the exception later, from the application window's posted
  // actions (never inside the failing call chain).
  void postException(std::exception_ptr trace);

  // The timers of timer signals: a window timer whose id is the keeper's
  // address. Asked for before the window exists, the timer starts with
  // the window.
  void setTimer(listenerTimerSignalKeeper& keeper, unsigned interval) override;
  void killTimer(listenerTimerSignalKeeper& keeper) override;

  // The window procedure.
  std::optional<intptr_t> wndProc0(const platform::WindowMessage& message);

 private:
  void deployMsg(key k, const std::u16string& text);
  void doNotify();
  void doNotify2(queueItem& item);
  void recordException(std::exception_ptr trace, std::source_location where = std::source_location::current());

  historyRecorder& history_;
  platform::MessageOnlyWindows& windows_;
  tubeHost& host_;
  uint32_t processId_;
  std::vector<std::pair<key, handler>> interProcessCommunicationPredicate_;
  threads::monitorQueue<queueItem> notifyQueue_;
  // The window, guarded for the posting threads.
  mutable std::mutex windowLock_;
  std::unique_ptr<platform::MessageOnlyWindow> communicateWindow_;
  std::u16string windowName_;
  // The timer signals' timers asked for: by id, the keeper and its period.
  struct signalTimer {
    listenerTimerSignalKeeper* keeper;
    unsigned interval;
  };
  std::map<uintptr_t, signalTimer> signalTimers_;
};

// "IDECommunicationTube_00001A2B" for process 6699.
std::u16string communicationWindowName(uint32_t processId);

}  // namespace zrk::ide

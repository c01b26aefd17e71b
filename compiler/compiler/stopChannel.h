// The development environment's stop channel: a named manual-reset event
// "<ideCommunication>_<process id, %08X>" that the environment sets to stop
// the compiler. A thread named "Communication to IDE" waits on it; a signal
// records the same stop request as the first Ctrl+C.
//
// The thread holds its own share of the state, so the compiler can let it
// go while it still waits: releasing the channel asks the thread to end
// without recording a stop and waits for it at most 100 ms.
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace zrk::compiler {

std::u16string stopEventName(std::u16string_view ideCommunication, uint32_t processId);

class StopChannel {
 public:
  // Creates (or opens) the event and starts the thread. Raises
  // zrk::Exception when the thread cannot be started.
  explicit StopChannel(std::u16string_view eventName);
  ~StopChannel();
  StopChannel(const StopChannel&) = delete;
  StopChannel& operator=(const StopChannel&) = delete;

  // Releases the event and waits for the thread at most 100 ms.
  void release();
  struct Shared;

 private:
  std::shared_ptr<Shared> shared_;
};

}  // namespace zrk::compiler

// The debugger's user-view service: a thread that the debugger starts in
// the debugged program to run presenters there. The debugger writes a
// request into the exported exchange buffer and sets the request event;
// the service calls the presenter (presenterCall.h), copies its text into
// the buffer and sets the answer event; "uwc_stop" ends it. x86 build only.
//
// Events are the platform's named events "zrkUserView_in_%08X" and
// "zrkUserView_out_%08X" (the process id in eight upper-case hexadecimal
// digits). The request event is reset when the service wakes, as a Windows
// auto-reset event would be. Failures of the service itself end it after a
// debug string, which goes to the kernel's trace log.
#pragma once

#include <cstdint>
#include <string_view>

#include "foundation/callingConvention.h"
#include "runtime/support/userView/userViewRequest.h"

namespace ZRK::RunTime {

// The exchange buffer, exported: requests and answers, NUL-terminated.
extern char16_t zrkUserViewExchangeBuffer[userViewBufferSize];

// What the service waits on and signals.
class UserViewChannel {
 public:
  virtual ~UserViewChannel() = default;
  // Waits for the request event; false when the wait fails.
  virtual bool waitForRequest() = 0;
  // Sets the answer event; false when that fails.
  virtual bool setAnswerReady() = 0;
  virtual void debugString(std::string_view text) = 0;
};

// Serves requests from buffer until "uwc_stop" (quietly), any other text
// that is no request ("CustomOutput: unexpected command"), or a failure of
// the channel ("CustomOutput: wait problem", "CustomOutput: cannot set
// output event"). Each request: the buffer's second character becomes 'W'
// while the presenter runs; then the answer, cut to 4095 characters.
void serveUserViews(UserViewChannel& channel, char16_t* buffer);

// The thread routine: serves the exported buffer over the named events of
// this process. Answers 0.
uint32_t ZRK_STDCALL DebugViewThread(void* ignored);

}  // namespace ZRK::RunTime

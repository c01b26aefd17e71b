#include "runtime/support/userView/debugViewThread.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "platform/namedLock.h"
#include "platform/process.h"
#include "runtime/kernel/traceLog.h"
#include "runtime/support/userView/presenterCall.h"

namespace ZRK::RunTime {

char16_t zrkUserViewExchangeBuffer[userViewBufferSize];

namespace {

constexpr std::chrono::hours longWait{1};

std::u16string eventName(std::string_view direction) {
  char name[40];
  std::snprintf(name, sizeof name, "zrkUserView_%.*s_%08X", static_cast<int>(direction.size()), direction.data(),
                zrk::platform::currentProcessId());
  return std::u16string(name, name + std::char_traits<char>::length(name));
}

class NamedEventChannel : public UserViewChannel {
 public:
  NamedEventChannel() : request_(eventName("in")), answer_(eventName("out")) {}

  bool waitForRequest() override {
    while (!request_.waitFor(longWait)) {
    }
    request_.reset();
    return true;
  }
  bool setAnswerReady() override {
    answer_.set();
    return true;
  }
  void debugString(std::string_view text) override { ZRK::Kernel::zrkLogPrintf(0, "%s\n", {text}); }

 private:
  zrk::platform::NamedEvent request_;
  zrk::platform::NamedEvent answer_;
};

}  // namespace

void serveUserViews(UserViewChannel& channel, char16_t* buffer) {
  for (;;) {
    if (!channel.waitForRequest()) {
      channel.debugString("CustomOutput: wait problem");
      return;
    }
    buffer[userViewBufferSize - 1] = 0;
    const std::u16string_view text(buffer);
    std::optional<UserViewRequest> request = parseUserViewRequest(text);
    if (!request) {
      if (text != userViewStop) channel.debugString("CustomOutput: unexpected command");
      return;
    }
    buffer[1] = u'W';
    const std::u16string answer = presentUserView(*request);
    const size_t length = std::min(answer.size(), maximalUserViewAnswer);
    std::copy_n(answer.data(), length, buffer);
    buffer[length] = 0;
    if (!channel.setAnswerReady()) {
      channel.debugString("CustomOutput: cannot set output event");
      return;
    }
  }
}

uint32_t DebugViewThread(void*) {
  NamedEventChannel channel;
  serveUserViews(channel, zrkUserViewExchangeBuffer);
  return 0;
}

}  // namespace ZRK::RunTime

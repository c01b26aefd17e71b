// The user-view service with fixture presenters in every calling
// convention, driven through a scripted channel (one thread: the script
// plays the debugger at each wait).
#include "runtime/support/userView/debugViewThread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/namedLock.h"
#include "platform/process.h"
#include "runtime/kernel/runTimeError.h"
#include "runtime/support/tests/ownConventionFixtures.h"
#include "runtime/support/userView/presenterCall.h"

namespace ZRK::RunTime {
namespace {

// Texts the presenters answer: kept until the next call.
std::u16string answerText;
const char16_t* answer(const std::string& text) {
  answerText.assign(text.begin(), text.end());
  return answerText.c_str();
}
std::string words(std::initializer_list<uintptr_t> values) {
  std::string out;
  for (uintptr_t v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
  return out;
}

extern "C" {
const char16_t* cOne(uintptr_t a) { return answer("c:" + words({a})); }
// Pushed A, b0, b1: b1 is the first argument.
const char16_t* cThree(uintptr_t b1, uintptr_t b0, uintptr_t a) { return answer("c:" + words({a, b0, b1})); }
const char16_t* ZRK_STDCALL stdThree(uintptr_t b1, uintptr_t b0, uintptr_t a) {
  return answer("std:" + words({a, b0, b1}));
}
const char16_t* raising(uintptr_t) { ZRK::Kernel::RunTimeError(206); }
const char16_t* longText(uintptr_t) { return answer(std::string(5000, 'x')); }
const char16_t* cMethod(uintptr_t self) { return answer("cm:" + words({self})); }
const char16_t* ZRK_STDCALL stdMethod(uintptr_t self) { return answer("sm:" + words({self})); }
__attribute__((thiscall)) const char16_t* thisMethod(uintptr_t self) { return answer("tm:" + words({self})); }
}

// An object: its first word points to a method table whose byte offsets 4,
// 8, 12 and 16 hold the methods.
struct TestObject {
  const void* const* methods;
};
const void* methodTable[] = {nullptr, reinterpret_cast<const void*>(&cMethod), reinterpret_cast<const void*>(&stdMethod),
                             reinterpret_cast<const void*>(&thisMethod), nullptr};
TestObject object{methodTable};
const uintptr_t twoArguments[] = {21, 22, 0};

template <typename T>
uintptr_t address(T* p) {
  return reinterpret_cast<uintptr_t>(p);
}

std::u16string request(uintptr_t a, uintptr_t b, uintptr_t c, unsigned k) {
  char text[120];
  std::snprintf(text, sizeof text, "uwc_request(%llu,%llu,%llu,%u)", static_cast<unsigned long long>(a),
                static_cast<unsigned long long>(b), static_cast<unsigned long long>(c), k);
  return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Plays the debugger: at each wait, writes the next text of the script into
// the buffer (nothing for a null step: a second signal), and records every
// answer and debug string.
class ScriptedChannel : public UserViewChannel {
 public:
  ScriptedChannel(char16_t* buffer, std::vector<std::optional<std::u16string>> script)
      : buffer_(buffer), script_(std::move(script)) {}
  bool waitForRequest() override {
    if (next_ == script_.size()) return false;
    if (const auto& text = script_[next_++]) {
      std::copy(text->begin(), text->end(), buffer_);
      buffer_[text->size()] = 0;
    }
    return true;
  }
  bool setAnswerReady() override {
    answers.emplace_back(buffer_);
    return answerEventWorks;
  }
  void debugString(std::string_view text) override { debugStrings.emplace_back(text); }

  std::vector<std::u16string> answers;
  std::vector<std::string> debugStrings;
  bool answerEventWorks = true;

 private:
  char16_t* buffer_;
  std::vector<std::optional<std::u16string>> script_;
  size_t next_ = 0;
};

std::u16string u(std::string_view text) { return std::u16string(text.begin(), text.end()); }

struct PresenterCase {
  const char* what;
  uintptr_t a, b, c;
  unsigned k;
  std::string answer;
};

TEST(UserView, PresentersInEveryConvention) {
  const uintptr_t a = address(&object);
  const PresenterCase cases[] = {
      {"C, code, B = 0: the single argument A", 77, 0, address(&cOne), 2, "c:77"},
      {"C, code, with B", 77, address(twoArguments), address(&cThree), 2, "c:77,21,22"},
      {"stdcall, code, with B", 77, address(twoArguments), address(&stdThree), 3, "std:77,21,22"},
      {"C, virtual", a, 0, 4, 2, "cm:" + std::to_string(a)},
      {"stdcall, virtual", a, address(twoArguments), 8, 3, "sm:" + std::to_string(a)},
      {"thiscall, virtual: the object in ECX", a, 0, 12, 6, "tm:" + std::to_string(a)},
      {"thiscall, code address", a, 0, address(&thisMethod), 6, "ERROR!!! Not virtual this call"},
      {"convention 4", 77, 0, address(&cOne), 4, "CustomOutput: unsupported calling convention for debug writer predicate"},
      {"convention 5", 77, 0, address(&cOne), 5, "CustomOutput: unsupported calling convention for debug writer predicate"},
      {"a raising presenter", 77, 0, address(&raising), 2, "CustomOutput: exception in debug writer predicate"},
      {"an unreadable argument array", 77, 16, address(&cOne), 2, "CustomOutput: exception in debug writer predicate"},
      {"a null method", a, 0, 16, 2, "CustomOutput: exception in debug writer predicate"},
  };
  char16_t buffer[userViewBufferSize] = {};
  std::vector<std::optional<std::u16string>> script;
  for (const PresenterCase& c : cases) script.emplace_back(request(c.a, c.b, c.c, c.k));
  script.emplace_back(u"uwc_stop");
  ScriptedChannel channel(buffer, script);
  serveUserViews(channel, buffer);
  ASSERT_EQ(channel.answers.size(), std::size(cases)) << "the service goes on after every answer";
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(channel.answers[i], u(cases[i].answer)) << cases[i].what;
  EXPECT_TRUE(channel.debugStrings.empty()) << "uwc_stop ends quietly";
}

TEST(UserView, OwnConventionPresentersFillTheResultCell) {
  testing::setOwnConventionRecorder([](const uintptr_t* w, size_t n) {
    std::string text = "own:";
    for (size_t i = 0; i + 1 < n; ++i) text += (i ? "," : "") + std::to_string(w[i]);
    *reinterpret_cast<const char16_t**>(w[n - 1]) = answer(text);
  });
  const uintptr_t oneArgument[] = {31, 0};
  const void* ownTable[] = {nullptr, testing::ownConventionRoutine(2)};
  TestObject ownObject{ownTable};
  const uintptr_t a = address(&ownObject);
  EXPECT_EQ(presentUserView({77, 0, static_cast<uint32_t>(address(testing::ownConventionRoutine(2))), 1}), u"own:77");
  EXPECT_EQ(presentUserView({77, static_cast<uint32_t>(address(oneArgument)),
                             static_cast<uint32_t>(address(testing::ownConventionRoutine(3))), 1}),
            u"own:31,77")
      << "B's words first, then A";
  EXPECT_EQ(presentUserView({static_cast<uint32_t>(a), 0, 4, 1}), u("own:" + std::to_string(a)));
}

TEST(UserView, ALongAnswerIsCutTo4095Characters) {
  char16_t buffer[userViewBufferSize];
  ScriptedChannel channel(buffer, {request(1, 0, address(&longText), 2), std::u16string(u"uwc_stop")});
  serveUserViews(channel, buffer);
  ASSERT_EQ(channel.answers.size(), 1u);
  EXPECT_EQ(channel.answers[0], std::u16string(4095, u'x'));
}

TEST(UserView, ASecondSignalWithoutARequestEndsTheService) {
  char16_t buffer[userViewBufferSize];
  ScriptedChannel channel(buffer, {request(5, 0, address(&cOne), 2), std::nullopt, request(6, 0, address(&cOne), 2)});
  serveUserViews(channel, buffer);
  EXPECT_EQ(channel.answers, (std::vector<std::u16string>{u"c:5"}));
  EXPECT_EQ(channel.debugStrings, (std::vector<std::string>{"CustomOutput: unexpected command"}));
}

TEST(UserView, FailuresOfTheChannelEndTheService) {
  char16_t buffer[userViewBufferSize];
  ScriptedChannel waits(buffer, {});
  serveUserViews(waits, buffer);
  EXPECT_EQ(waits.debugStrings, (std::vector<std::string>{"CustomOutput: wait problem"}));
  ScriptedChannel answers(buffer, {request(5, 0, address(&cOne), 2), request(6, 0, address(&cOne), 2)});
  answers.answerEventWorks = false;
  serveUserViews(answers, buffer);
  EXPECT_EQ(answers.answers.size(), 1u);
  EXPECT_EQ(answers.debugStrings, (std::vector<std::string>{"CustomOutput: cannot set output event"}));
}

TEST(UserView, TheThreadRoutineServesTheExportedBufferOverTheNamedEvents) {
  char name[40];
  std::snprintf(name, sizeof name, "zrkUserView_in_%08X", zrk::platform::currentProcessId());
  zrk::platform::NamedEvent in(std::u16string(name, name + std::char_traits<char>::length(name)));
  const std::u16string stop(userViewStop);
  std::copy(stop.begin(), stop.end(), zrkUserViewExchangeBuffer);
  zrkUserViewExchangeBuffer[stop.size()] = 0;
  in.set();
  EXPECT_EQ(DebugViewThread(nullptr), 0u);
  EXPECT_FALSE(in.isSet()) << "taken as an auto-reset event is";
}

}  // namespace
}  // namespace ZRK::RunTime

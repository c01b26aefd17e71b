// A message-only window system and an environment host for the
// communication window's tests: the window records what it is asked to do
// and the test delivers its messages itself.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "ide/shell/CooperationService/tubeHost.h"
#include "platform/messageOnlyWindow.h"

namespace zrk::ide::testing {

struct fakeWindow : platform::MessageOnlyWindow {
  std::u16string className, windowName;
  Procedure procedure;
  ErrorHandler errors;
  std::map<uintptr_t, unsigned> timers;
  int pendingPosts = 0;
  uint32_t refuseWith = 0;  // a post answers this code when set
  // What outlives the window: its destruction and the timers it killed.
  int* destroyed = nullptr;
  std::vector<uintptr_t>* killed = nullptr;

  uintptr_t handle() const override { return 0x1234; }
  uint32_t post(uint32_t) override {
    if (refuseWith) return refuseWith;
    ++pendingPosts;
    return 0;
  }
  void setTimer(uintptr_t id, unsigned ms) override { timers[id] = ms; }
  void killTimer(uintptr_t id) override {
    timers.erase(id);
    if (killed) killed->push_back(id);
  }
  void destroy() override {
    if (destroyed) ++*destroyed;
  }

  intptr_t send(uint32_t message, uintptr_t wParam = 0) {
    return procedure(platform::WindowMessage{message, wParam, 0, 0, {}}).value_or(-1);
  }
  intptr_t sendCopyData(uintptr_t key, std::u16string text) {
    std::vector<uint8_t> bytes;
    for (char16_t c : text + u'\0') {
      bytes.push_back(uint8_t(c));
      bytes.push_back(uint8_t(c >> 8));
    }
    return procedure(platform::WindowMessage{platform::WM_COPYDATA_message, 0, 0, key, bytes}).value_or(-1);
  }
  // Delivers the posted messages, one item each.
  void pump(uint32_t message) {
    while (pendingPosts > 0) {
      --pendingPosts;
      send(message);
    }
  }
};

struct fakeWindows : platform::MessageOnlyWindows {
  fakeWindow* last = nullptr;  // valid while the tube holds the window
  int created = 0;
  int destroyed = 0;
  std::vector<uintptr_t> killed;
  std::unique_ptr<platform::MessageOnlyWindow> create(std::u16string_view className, std::u16string_view windowName,
                                                      platform::MessageOnlyWindow::Procedure procedure,
                                                      platform::MessageOnlyWindow::ErrorHandler errors) override {
    auto w = std::make_unique<fakeWindow>();
    w->className = className;
    w->windowName = windowName;
    w->procedure = std::move(procedure);
    w->errors = std::move(errors);
    w->destroyed = &destroyed;
    w->killed = &killed;
    last = w.get();
    ++created;
    return w;
  }
};

struct fakeHost : tubeHost {
  program::stringOutputStream messages;
  std::deque<std::function<void()>> posted;
  std::map<std::u16string, std::function<void()>> delayed;
  std::vector<std::u16string> changedFiles;
  int presented = 0;

  program::outputStream& messageStream() override { return messages; }
  void postAction(std::function<void()> action) override { posted.push_back(std::move(action)); }
  void delayCall(unsigned, std::u16string key, std::function<void()> action) override {
    delayed[std::move(key)] = std::move(action);
  }
  void presentException(std::exception_ptr) override { ++presented; }
  void fileChanged(const std::u16string& fileName) override { changedFiles.push_back(fileName); }

  void runPosted() {
    while (!posted.empty()) {
      auto action = std::move(posted.front());
      posted.pop_front();
      action();
    }
  }
  void runDelayed() {
    auto due = std::move(delayed);
    delayed.clear();
    for (auto& [key, action] : due) action();
  }
};

}  // namespace zrk::ide::testing

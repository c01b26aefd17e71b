// Script services that record what the host and the IDE predicates ask of
// the IDE, for the tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "ide/script/scriptServices.h"

namespace zrk::ide::script::testing {

class recordingServices : public scriptServices {
 public:
  void messageToMainThread(std::u16string text) override {
    std::lock_guard lock(mutex);
    messages += text;
  }
  void sendWarningMessage(std::u16string_view text) override {
    std::lock_guard lock(mutex);
    warnings.emplace_back(text);
  }
  progressBarId progressBarNew(std::u16string_view text, uint32_t) override {
    std::lock_guard lock(mutex);
    bars.emplace_back(text);
    return ++lastBar;
  }
  void progressBarClose(progressBarId id) override {
    std::lock_guard lock(mutex);
    closedBars.push_back(id);
  }
  std::optional<std::u16string> tryMainProjectDirectory() override { return projectDirectory; }
  std::optional<std::u16string> tryMainProjectName() override { return projectName; }
  std::u16string zarnikDirectory() override { return installation; }
  bool tryInvokeMenu(std::u16string_view name) override {
    std::lock_guard lock(mutex);
    if (name != u"id_window_message_window") return false;
    invoked.emplace_back(name);
    return true;
  }
  void showNote(std::u16string_view title, std::u16string_view text) override {
    std::lock_guard lock(mutex);
    notes.push_back(std::u16string(title) + u"|" + std::u16string(text));
  }
  void exceptionAsWarning(std::u16string_view text, const Exception& e) override {
    std::lock_guard lock(mutex);
    warningsOfExceptions.push_back(std::u16string(text) + u"|" + e.kind());
  }
  void profileCountStart() override { profiling = true; }
  void profileCountStop() override { profiling = false; }
  void profileCountPrint(program::outputStream& stream) override { stream.write(u"counts\n"); }

  std::u16string takeMessages() {
    std::lock_guard lock(mutex);
    return std::exchange(messages, {});
  }

  std::mutex mutex;
  std::u16string messages;
  std::vector<std::u16string> warnings, bars, invoked, notes, warningsOfExceptions;
  std::vector<progressBarId> closedBars;
  progressBarId lastBar = 0;
  std::optional<std::u16string> projectDirectory, projectName;
  std::u16string installation = u"c:\\none";
  bool profiling = false;
};

}  // namespace zrk::ide::script::testing

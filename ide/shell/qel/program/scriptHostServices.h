// The script host's services in the IDE program: texts for the Messages
// window and named commands go through the communication window to the
// GUI thread; the installation directory and the exception warning are the
// IDE object's. What has no subsystem yet answers "nothing there": no
// status bar (no warning cell, no progress bar), no project, no call-count
// printer.
#pragma once

#include <functional>

#include "ide/script/scriptServices.h"
#include "ide/shell/CooperationService/communicationTube.h"
#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"
#include "ide/shell/qel/functionName.h"

namespace zrk::ide::shell::qel {

class scriptHostServices : public script::scriptServices {
 public:
  // sendMenuEvent: sends the task window a menu event (GUI thread).
  scriptHostServices(communicationTube& tube, integratedDevelopmentEnvironment& ide,
                     std::function<void(menuTag)> sendMenuEvent)
      : tube_(tube), ide_(ide), sendMenuEvent_(std::move(sendMenuEvent)) {}

  void messageToMainThread(std::u16string text) override;
  void sendWarningMessage(std::u16string_view) override {}
  script::progressBarId progressBarNew(std::u16string_view, uint32_t) override { return 0; }
  void progressBarClose(script::progressBarId) override {}
  std::optional<std::u16string> tryMainProjectDirectory() override { return std::nullopt; }
  std::optional<std::u16string> tryMainProjectName() override { return std::nullopt; }
  std::u16string zarnikDirectory() override { return ide_.zarnikDirectory(); }
  bool tryInvokeMenu(std::u16string_view commandName) override;
  void showNote(std::u16string_view title, std::u16string_view text) override;
  void exceptionAsWarning(std::u16string_view text, const Exception& e) override;
  void profileCountStart() override {}
  void profileCountStop() override {}
  void profileCountPrint(program::outputStream&) override {}

 private:
  communicationTube& tube_;
  integratedDevelopmentEnvironment& ide_;
  std::function<void(menuTag)> sendMenuEvent_;
};

}  // namespace zrk::ide::shell::qel

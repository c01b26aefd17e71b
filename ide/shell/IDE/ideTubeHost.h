// The communication window's host in the environment: the IDE object's
// message stream, the application window's posted actions and delayed
// calls, and an error box for a caught exception (a task-modal box
// captioned "Error" with the exception's dump, standing in for the error
// report dialog until that exists).
#pragma once

#include "foundation/gui/applicationWindow.h"
#include "ide/shell/CooperationService/tubeHost.h"
#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"

namespace zrk::ide {

class ideTubeHost : public tubeHost {
 public:
  ideTubeHost(integratedDevelopmentEnvironment& ide, gui::applicationWindow& application)
      : ide_(ide), application_(application) {}

  program::outputStream& messageStream() override { return ide_.outputMessageStream(); }
  void postAction(std::function<void()> action) override { application_.postAction(std::move(action)); }
  void delayCall(unsigned milliseconds, std::u16string key, std::function<void()> action) override {
    application_.delayCall(milliseconds, std::move(key), std::move(action));
  }
  void presentException(std::exception_ptr trace) override;
  // The file store does not exist yet: a notice changes nothing.
  void fileChanged(const std::u16string&) override {}

 private:
  integratedDevelopmentEnvironment& ide_;
  gui::applicationWindow& application_;
};

}  // namespace zrk::ide

// What the tests of the IDE object and of the parts built on it share: a
// scratch settings store, the history, the signals without timers and the
// null stream.
#pragma once

#include "ide/shell/IDE/integratedDevelopmentEnvironment.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::ide::testing {

struct noTimers : timerHost {
  void setTimer(listenerTimerSignalKeeper&, unsigned) override {}
  void killTimer(listenerTimerSignalKeeper&) override {}
};

struct ideWorld {
  platform::testing::ScratchFolder folder;
  platform::SettingsStore store{folder.file("settings")};
  registry::registry reg{store};
  registryUserInfo settings{reg};
  historyRecorder history;
  noTimers timers;
  cooperationService signals{history, timers};
  program::nullOutputStream nullStream;
};

}  // namespace zrk::ide::testing

#include "compiler/compiler/startup.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "compiler/compiler/compilation.h"
#include "compiler/compiler/stopChannel.h"
#include "foundation/path.h"
#include "platform/consoleControl.h"
#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {

namespace consoleControl = platform::consoleControl;
namespace {

TEST(Startup, AdditionalOptionsJoinANonBlankCommandLineOnly) {
  platform::testing::ScratchFolder folder;
  std::string file = folder.file("settings");
  setenv("ZRK_SETTINGS_FILE", file.c_str(), 1);
  platform::SettingsStore store(file);
  EXPECT_EQ(startup::effectiveCommandLine(u"a.zar"), u"a.zar");  // no value
  store.write(startup::settingsKey, startup::additionalOptionsValue, std::u16string(u"/W:ASERROR"));
  EXPECT_EQ(startup::effectiveCommandLine(u" a.zar "), u" a.zar  /W:ASERROR");
  EXPECT_EQ(startup::effectiveCommandLine(u"  "), u"  ");
  EXPECT_EQ(startup::effectiveCommandLine(u""), u"");
  store.write(startup::settingsKey, startup::additionalOptionsValue, uint32_t{7});
  EXPECT_EQ(startup::effectiveCommandLine(u"a.zar"), u"a.zar");
  unsetenv("ZRK_SETTINGS_FILE");
}

TEST(Startup, ExitCodeFollowsTheMaximalSeverity) {
  struct Case {
    Severity severity;
    uint32_t code;
  };
  const Case cases[] = {{Severity::information, 0}, {Severity::warning, 0}, {Severity::error, 1}, {Severity::fatalError, 2}};
  Compilation compilation;
  for (const Case& c : cases) {
    compilation.messages.setMaximalSeverity(c.severity);
    EXPECT_EQ(startup::getCompilerExitCode(compilation.messages), c.code);
  }
}

TEST(Startup, StopEventNameHasTheProcessIdInEightHexDigits) {
  EXPECT_EQ(stopEventName(u"tube", 6699), u"tube_00001A2B");
}

// In a child process: the first Ctrl+C records the stop, the second ends
// the process by the signal's default action.
TEST(ConsoleControl, FirstCtrlCStopsLaterSecondEndsTheProcess) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (!consoleControl::addHandler(consoleControl::SecondRequest::endsProcess)) _exit(10);
    if (consoleControl::stopRequested()) _exit(11);
    raise(SIGINT);
    if (consoleControl::ctrlBreakOccured().load() != 0) _exit(12);
    raise(SIGINT);
    _exit(13);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  EXPECT_EQ(WTERMSIG(status), SIGINT);
}

TEST(ConsoleControl, RemovedHandlerRestoresThePreviousAction) {
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGTERM, SIG_IGN);
    if (!consoleControl::addHandler(consoleControl::SecondRequest::endsProcess)) _exit(10);
    consoleControl::removeHandler();
    raise(SIGTERM);  // ignored again
    _exit(consoleControl::stopRequested() ? 11 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace zrk::compiler

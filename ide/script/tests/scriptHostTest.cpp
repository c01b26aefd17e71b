#include "ide/script/scriptHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "foundation/path.h"
#include "ide/script/scriptImpl.h"
#include "ide/script/tests/recordingServices.h"

namespace zrk::ide::script {
namespace {

namespace fs = std::filesystem;

// A host with the IDE predicates, as the IDE makes it.
struct hostFixture : ::testing::Test {
  explicit hostFixture(waitLimits limits = {}) : host(services, [this](scriptHost& h) { impl.makeIDEpredicates(h); }, limits) {}

  void run(std::u16string_view text) { host.runScript(u"test", scriptHost::_makeEnv(u"test"), host.tix()._parse(text)); }

  testing::recordingServices services;
  scriptImpl impl;
  scriptHost host;
};

struct ScriptHost : hostFixture {
  ScriptHost() { host.initializeTIX(); }
};

TEST_F(ScriptHost, RunsAGoalOnTheScriptThreadAndWaitsForIt) {
  run(u"write(\"hello \", IDEenvironment), nl");
  EXPECT_EQ(services.takeMessages(), u"hello test\n");
  EXPECT_FALSE(host.longPeriodScript());
  EXPECT_TRUE(services.bars.empty());
  EXPECT_TRUE(services.warnings.empty());
}

TEST_F(ScriptHost, AGoalThatRaisesIsWrittenOutAndTheThreadGoesOn) {
  run(u"nosuchpredicate(1)");
  EXPECT_NE(services.takeMessages().find(u"Unknown predicate"), std::u16string::npos);
  run(u"write(\"next\")");
  EXPECT_EQ(services.takeMessages(), u"next");
}

TEST_F(ScriptHost, ALaterRegistrationOfANameWinsAndUnknownNamesFail) {
  host.addPredicate(u"probe", [this](tix::tix&, const std::u16string&, const tix::term&) {
    services.messageToMainThread(u"first");
    return true;
  });
  host.addPredicate(u"probe", [this](tix::tix&, const std::u16string&, const tix::term&) {
    services.messageToMainThread(u"second");
    return true;
  });
  run(u"probe");
  EXPECT_EQ(services.takeMessages(), u"second");
  EXPECT_FALSE(host._findPred(u"nothing").has_value());
  EXPECT_FALSE(host._findFunc(u"write").has_value());
}

TEST_F(ScriptHost, TheOffSignalDropsTheInterpreterAndTheNextRunMakesItAgain) {
  host.switchIDE(true);
  EXPECT_NO_THROW(host.tix());
  host.switchIDE(false);
  EXPECT_THROW(host.tix(), Exception);
  host.initializeTIX();
  run(u"write(\"again\")");
  EXPECT_EQ(services.takeMessages(), u"again");
}

struct ShortWaits : hostFixture {
  ShortWaits() : hostFixture(waitLimits{40, 40, 20000}) { host.initializeTIX(); }
};

TEST_F(ShortWaits, ALongScriptShowsItsNameAndLastPredicateAndAProgressBar) {
  run(u"sleep(150), write(\"late\")");
  EXPECT_TRUE(host.longPeriodScript());
  ASSERT_EQ(services.bars, std::vector<std::u16string>{u"Script running"});
  EXPECT_EQ(services.closedBars, std::vector<progressBarId>{1});
  ASSERT_GE(services.warnings.size(), 2u);
  EXPECT_EQ(services.warnings.front(), u"Script: test : sleep");
  EXPECT_EQ(services.warnings.back(), u"");
}

// Waits of 600 ms in all and a script of 900 ms: the first run gives up
// 300 ms before its script ends, and the second run still has 300 ms after
// that, so a loaded machine moves neither edge across the other.
struct SlowScriptWaits : hostFixture {
  SlowScriptWaits() : hostFixture(waitLimits{300, 300, 20000}) { host.initializeTIX(); }
};

TEST_F(SlowScriptWaits, ALateCompletionNeverEndsTheWaitOfTheNextRun) {
  run(u"sleep(900)");  // returns before the script has ended
  run(u"write(\"second\")");
  // The second run waited for its own completion, not the first's.
  EXPECT_EQ(services.takeMessages(), u"second");
}

struct EventScripts : hostFixture {
  EventScripts() {
    root = fs::temp_directory_path() / ("eventScripts" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "bin");
    fs::create_directories(root / "project");
    services.installation = path::fromHostPath(root.string());
  }
  ~EventScripts() override {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  void file(const fs::path& name, const std::string& text) { std::ofstream(root / name, std::ios::binary) << text; }

  fs::path root;
  std::map<std::u16string, std::vector<std::function<void(bool)>>> listeners;
  void initialize() {
    host.initializePackage([this](std::u16string_view signal, std::function<void(bool)> listener) {
      listeners[std::u16string(signal)].push_back(std::move(listener));
    });
  }
  void send(std::u16string_view signal, bool value) {
    for (auto& listener : listeners[std::u16string(signal)]) listener(value);
  }
};

TEST_F(EventScripts, TheSignalsValueIsTheSwitchAndTheEnvironmentIsIDEEvent) {
  file("bin/ideState.tix", "  write(\"up: \", Switch, \" \", IDEenvironment)\r\n");
  initialize();
  EXPECT_EQ(listeners.size(), 6u);
  send(u"ideState", true);
  EXPECT_EQ(services.takeMessages(), u"up: ON IDEEvent");
  file("bin/building.tix", "write(Switch)");
  send(u"building", false);
  EXPECT_EQ(services.takeMessages(), u"OFF");
}

TEST_F(EventScripts, TheProjectDirectoryComesBeforeTheInstallation) {
  file("bin/project.tix", "write(\"bin\")");
  initialize();
  send(u"project", true);
  EXPECT_EQ(services.takeMessages(), u"bin");
  file("project/project.tix", "write(\"project\")");
  services.projectDirectory = path::fromHostPath((root / "project").string());
  send(u"project", true);
  EXPECT_EQ(services.takeMessages(), u"project");
}

TEST_F(EventScripts, BlankOrMissingScriptsRunNothing) {
  file("bin/Debugger.tix", " \r\n\t ");
  initialize();
  send(u"Debugger", true);
  send(u"DebugSession", true);
  EXPECT_EQ(services.takeMessages(), u"");
  EXPECT_TRUE(services.warningsOfExceptions.empty());
}

TEST_F(EventScripts, AScriptThatDoesNotParseIsReportedAndNeverLeavesTheListener) {
  file("bin/ideState.tix", "write(\"broken\"");
  initialize();
  EXPECT_NO_THROW(send(u"ideState", true));
  ASSERT_EQ(services.warningsOfExceptions.size(), 1u);
  EXPECT_EQ(services.warningsOfExceptions[0].substr(0, 19), u"Script: 'ideState'|");
  // The opening goes on: a later event still runs its script.
  file("bin/ideState.tix", "write(\"fine\")");
  send(u"ideState", true);
  EXPECT_EQ(services.takeMessages(), u"fine");
}

TEST_F(EventScripts, TheOffValueOfIdeStateStopsTheThreadAndSkipsItsScript) {
  file("bin/ideState.tix", "write(Switch)");
  initialize();
  send(u"ideState", false);
  EXPECT_EQ(services.takeMessages(), u"");
  EXPECT_THROW(host.tix(), Exception);
}

}  // namespace
}  // namespace zrk::ide::script

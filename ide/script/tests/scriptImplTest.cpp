#include "ide/script/scriptImpl.h"

#include <gtest/gtest.h>

#include <chrono>

#include "ide/script/tests/recordingServices.h"

namespace zrk::ide::script {
namespace {

struct ScriptPredicates : ::testing::Test {
  ScriptPredicates() : host(services, [this](scriptHost& h) { impl.makeIDEpredicates(h); }) { host.initializeTIX(); }

  std::u16string run(std::u16string_view text) {
    host.runScript(u"test", scriptHost::_makeEnv(u"test"), host.tix()._parse(text));
    return services.takeMessages();
  }

  testing::recordingServices services;
  scriptImpl impl;
  scriptHost host;
};

TEST_F(ScriptPredicates, WritingAndLineBreaks) {
  EXPECT_EQ(run(u"write(\"a\", 1, \"b\"), nl"), u"a1b\n");
}

TEST_F(ScriptPredicates, GlobalVariablesOutliveTheScriptAndIgnoreCase) {
  run(u"setglobalvar(\"Count\", 42)");
  EXPECT_EQ(run(u"X = globalvar(\"COUNT\"), write(X)"), u"42");
  EXPECT_EQ(run(u"X = globalvar(\"never\"), write(X)"), u"never");
  EXPECT_EQ(run(u"X = globalvar(\"Count\", 1), write(X)"), u"Count");
  // A bad name is reported and the predicate still succeeds.
  EXPECT_EQ(run(u"setglobalvar(1, 2), write(\"on\")"), u"Script: setglobalvar: invalid argument(s): [1,2]\non");
  // A new interpreter keeps them.
  host.switchIDE(false);
  host.initializeTIX();
  EXPECT_EQ(run(u"X = globalvar(\"count\"), write(X)"), u"42");
}

TEST_F(ScriptPredicates, AddressTexts) {
  EXPECT_EQ(run(u"X = ide::add2str(255), write(X)"), u"0x000000FF");
  EXPECT_EQ(run(u"X = ide::add2str(250 + 5), write(X)"), u"0x000000FF");
  EXPECT_EQ(run(u"X = ide::add2str(-1), write(X)"), u"0xFFFFFFFF");
  EXPECT_EQ(run(u"X = ide::add2str(\"a\"), write(X)"), u"[\"a\"]");
}

TEST_F(ScriptPredicates, BadArgumentsWriteTheMessageAndEndTheGoal) {
  struct Case {
    std::u16string_view goal, messages;
  } cases[] = {
      {u"sleep(-1), write(\"after\")", u"Script: sleep: invalid argument(s): [-1]\n"},
      {u"sleep(\"a\"), write(\"after\")", u"Script: sleep: invalid argument(s): [\"a\"]\n"},
      {u"dlgnote(\"a\", \"b\", \"c\"), write(\"after\")", u"Script: dlgnote: invalid argument(s): [\"a\",\"b\",\"c\"]\n"},
      {u"ide::invoke(\"nothing\"), write(\"after\")", u"Script: ide::invoke: invalid argument(s): [\"nothing\"]\n"},
      {u"ide::invoke(1), write(\"after\")", u"Script: ide::invoke: invalid argument(s): [1]\n"},
      {u"ide::profilecountwrite(1), write(\"after\")",
       u"Script: ide::profilecountwrite: invalid argument(s): [1]\n"},
      // Halt without a message.
      {u"ide::setprofilecountstate(\"x\"), write(\"after\")", u""},
      // The halt cuts every alternative of the goal.
      {u"(sleep(-1) ; write(\"alternative\")), write(\"after\")", u"Script: sleep: invalid argument(s): [-1]\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.goal), c.messages) << std::string(c.goal.begin(), c.goal.end());
}

TEST_F(ScriptPredicates, SleepTakesAnExpression) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(run(u"sleep(100 + 100), write(\"woke\")"), u"woke");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

TEST_F(ScriptPredicates, CommandsNotesProjectAndMemory) {
  EXPECT_EQ(run(u"ide::invoke(\"id_window_message_window\"), write(\"ok\")"), u"ok");
  EXPECT_EQ(services.invoked, std::vector<std::u16string>{u"id_window_message_window"});
  run(u"dlgnote(\"text\"), dlgnote(\"Title\", \"more\")");
  EXPECT_EQ(services.notes, (std::vector<std::u16string>{u"Script|text", u"Title|more"}));
  EXPECT_EQ(run(u"X = getprojectname(0), write(\"[\", X, \"]\")"), u"[]");
  services.projectName = u"demo";
  EXPECT_EQ(run(u"X = getprojectname(1), write(X)"), u"demo");
  EXPECT_EQ(run(u"X = ide::getmemorydword(4096), write(X)"), u"Script: need debug\n0");
}

TEST_F(ScriptPredicates, TheCallProfilerIsSwitchedByTheNumber) {
  run(u"ide::setprofilecountstate(1)");
  EXPECT_TRUE(services.profiling);
  run(u"ide::setprofilecountstate(0)");
  EXPECT_FALSE(services.profiling);
}

}  // namespace
}  // namespace zrk::ide::script

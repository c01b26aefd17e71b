#include "ide/debugger/scriptEngine/scriptEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/exceptions/continuation.h"
#include "foundation/path.h"
#include "runtime/kernel/runTimeError.h"

namespace zrk::ide::scriptEngine {
namespace {

namespace fs = std::filesystem;

struct recordingServices : engineServices {
  void createScriptWindow(std::u16string_view text) override {
    windowText = text;
    events.push_back(u"window");
  }
  void destroyScriptWindow() override { events.push_back(u"window destroyed"); }
  void delayCall(uint32_t milliseconds, std::function<void()> action) override {
    delays.push_back(milliseconds);
    delayed = std::move(action);
  }
  void askBox(std::u16string_view title, std::u16string_view text) override {
    events.push_back(std::u16string(title) + u": " + std::u16string(text));
  }
  bool isSession() override { return false; }
  bool hasScriptTraceOption() override { return trace; }
  void destroyTaskWindow() override { events.push_back(u"ide ended"); }
  uintptr_t addListener(ideSignal signal, std::function<void(bool)> listener) override {
    listeners[++lastListener] = {signal, std::move(listener)};
    return lastListener;
  }
  void removeListener(ideSignal, uintptr_t listener) override { listeners.erase(listener); }
  void buildMainProject(bool rebuild) override { events.push_back(rebuild ? u"rebuild" : u"build"); }
  void processRunCommand(uint32_t tag) override { events.push_back(u"run " + std::u16string(1, u'0' + tag % 10)); }
  void memoryProfileBookmark(std::u16string_view name) override { events.push_back(u"bookmark " + std::u16string(name)); }
  void garbageCollect() override { events.push_back(u"collected"); }
  uint64_t usedHeapBytes() override { return 5 * 1048576 + 7; }
  uint64_t workingSetBytes() override { return 3 * 1048576 - 1; }
  std::u16string currentTimeText() override { return u"2026-12-17 10:00:00"; }
  std::vector<std::u16string> profileTimeLines(std::u16string_view prefix) override {
    return {u"Cost\tCallsN\tAccTime\tTotalTime", std::u16string(prefix) + u"x\t1\t2\t3"};
  }
  void profileTimeReset() override { events.push_back(u"profile reset"); }

  // Sends a value on a signal to its listeners.
  void send(ideSignal signal, bool value) {
    auto copy = listeners;
    for (auto& [id, entry] : copy)
      if (entry.first == signal && listeners.count(id)) entry.second(value);
  }

  std::u16string windowText;
  std::vector<std::u16string> events;
  std::vector<uint32_t> delays;
  std::function<void()> delayed;
  std::map<uintptr_t, std::pair<ideSignal, std::function<void(bool)>>> listeners;
  uintptr_t lastListener = 0;
  bool trace = false;
};

struct ScriptEngine : ::testing::Test {
  ScriptEngine() {
    folder = fs::temp_directory_path() /
             ("scriptEngineTest_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder);
    scriptName = path::fromHostPath((folder / "t").string());
  }
  ~ScriptEngine() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  void script(const std::string& text) { std::ofstream(folder / "t", std::ios::binary) << text; }
  void run(std::u16string_view platform = u"Win32") { engine.executeFile(scriptName, platform); }
  // The output file's text after its byte-order mark; nullopt when absent.
  std::optional<std::u16string> output(const char* platform = "Win32") {
    std::ifstream in(folder / (std::string("t.") + platform), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string b = bytes.str();
    if (b.size() < 2 || b.substr(0, 2) != "\xFF\xFE") return u"<no byte-order mark>";
    std::u16string text;
    for (size_t i = 2; i + 1 < b.size(); i += 2)
      text += static_cast<char16_t>(static_cast<uint8_t>(b[i]) | static_cast<uint8_t>(b[i + 1]) << 8);
    return text;
  }

  fs::path folder;
  std::u16string scriptName;
  recordingServices services;
  scriptEngine engine{services};
};

TEST_F(ScriptEngine, WritesLoopsAndEndsTheIDE) {
  script("script([write(\"hello\"), loop(2, [write(\"x\")]), terminate(), write(\"never\")]).");
  run();
  EXPECT_EQ(output(), u"hello\nx\nx\n");
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"ide ended"}));
  EXPECT_EQ(services.windowText,
            u"script([write(\"hello\"), loop(2, [write(\"x\")]), terminate(), write(\"never\")]).\n");
}

TEST_F(ScriptEngine, ThePlatformNamesTheOutputFile) {
  script("script([write(\"64\")]).");
  run(u"x64");
  EXPECT_EQ(output("x64"), u"64\n");
  EXPECT_FALSE(output().has_value());
  // The end of the list closes the file and destroys the window.
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"window destroyed"}));
}

TEST_F(ScriptEngine, LoopsRunTheirCountNestedOrNot) {
  script("script([loop(0, [write(\"zero\")]), loop(-1, [write(\"minus\")]),\n"
         " loop(2, [write(\"a\"), loop(2, [write(\"b\")])]), loop(3, [])]).");
  run();
  EXPECT_EQ(output(), u"a\nb\nb\na\nb\nb\n");
}

TEST_F(ScriptEngine, ALongLoopTakesNoStack) {
  script("script([loop(50000, [editorTouch()]), write(\"end\")]).");
  run();
  EXPECT_EQ(output(), u"end\n");
}

TEST_F(ScriptEngine, ASessionStatementOutsideASessionEndsTheIDE) {
  script("script([debugStepOver(), write(\"after\")]).");
  run();
  EXPECT_EQ(output(), u"ERROR: 'debugStepOver()' is called out of debug session");
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"ide ended"}));
}

TEST_F(ScriptEngine, OnlyTheFirstScriptRunsAndAnEmptyOneEndsAtOnce) {
  script("script([]).\nscript([write(\"second\")]).");
  run();
  EXPECT_EQ(output(), u"");
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"window destroyed"}));
}

TEST_F(ScriptEngine, NoScriptFactOrNoFileLeavesNoOutputFile) {
  std::ofstream(folder / "t.Win32") << "old";
  script("clauses\n");
  run();
  EXPECT_FALSE(output().has_value());
  EXPECT_TRUE(services.events.empty());

  std::ofstream(folder / "t.Win32") << "old";
  fs::remove(folder / "t");
  EXPECT_THROW(run(), Exception);
  EXPECT_FALSE(output().has_value());

  script("script([write(1)]).");
  EXPECT_THROW(run(), ZRK::Kernel::RunTimeErrorException);
  EXPECT_FALSE(output().has_value());
}

TEST_F(ScriptEngine, AStatementThatRaisesNamesItselfAndTheFileAndLosesNoLine) {
  script("script([write(\"kept\"), projectOpen(\"a.zrkprj\"), write(\"never\")]).");
  try {
    run();
    FAIL();
  } catch (const Exception& e) {
    std::vector<std::u16string> continued;
    for (const auto& [name, value] : e.extras())
      if (name == continuedName) continued.push_back(value);
    EXPECT_EQ(continued, (std::vector<std::u16string>{u"Stmt: projectOpen(\"a.zrkprj\")", u"ScripFile: " + scriptName}));
  }
  // The file is still open, and what was written is in it.
  EXPECT_EQ(output(), u"kept\n");
}

TEST_F(ScriptEngine, TracingAsksBeforeEachStatementUntilSwitchedOff) {
  services.trace = true;
  script("script([write(\"a\"), setTracing(false), write(\"b\")]).");
  run();
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"Next Script Action: write(\"a\")",
                                                          u"Next Script Action: setTracing(false)",
                                                          u"window destroyed"}));
  EXPECT_EQ(output(), u"a\nb\n");
}

TEST_F(ScriptEngine, TracingShowsTheEndAndTheSubstitutedTerminate) {
  services.trace = true;
  script("script([debugWriteVariables(2)]).");
  run();
  EXPECT_EQ(services.events,
            (std::vector<std::u16string>{u"window", u"Next Script Action: terminate()", u"ide ended"}));
  services.events.clear();
  script("script([]).");
  run();
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"window destroyed",
                                                          u"Script completed: Script completed"}));
}

TEST_F(ScriptEngine, ABuildWaitsForTheBuildingSignalAndResumesLater) {
  script("script([write(\"before\"), build(), write(\"after\")]).");
  run();
  EXPECT_TRUE(engine.waiting());
  EXPECT_EQ(output(), u"before\n");  // flushed while the script waits
  services.send(ideSignal::building, true);
  EXPECT_FALSE(services.delayed);
  services.send(ideSignal::building, false);
  EXPECT_TRUE(services.listeners.empty());
  EXPECT_EQ(services.delays, std::vector<uint32_t>{100});
  services.delayed();
  EXPECT_FALSE(engine.waiting());
  EXPECT_EQ(output(), u"before\nafter\n");
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"build", u"window destroyed"}));
}

TEST_F(ScriptEngine, ARunWaitsForTheRunningOrTheDebuggerSignal) {
  script("script([debugRun(), rebuild(), write(\"done\")]).");
  run();
  EXPECT_EQ(services.listeners.size(), 2u);
  services.send(ideSignal::debugger, false);
  EXPECT_TRUE(services.listeners.empty());
  services.delayed();
  ASSERT_EQ(services.listeners.size(), 1u);
  services.send(ideSignal::building, false);
  services.delayed();
  EXPECT_EQ(output(), u"done\n");
}

TEST_F(ScriptEngine, ProfileGarbageAndStatistics) {
  script("script([bookmark(\"here\"), garbagecollect(), debugArgumentValuesOn(), statisticsWrite()]).");
  run();
  std::u16string stars(59, u'*');
  EXPECT_EQ(output(), u"\n" + stars + u"\nStatistics\n" + stars +
                          u"\nTime :\t2026-12-17 10:00:00\nCost\tCallsN\tAccTime\tTotalTime\nmenu_x\t1\t2\t3\n"
                          u"Used Heap:\t5 MB\nUsed VM:\t2 MB\n");
  EXPECT_EQ(services.events, (std::vector<std::u16string>{u"window", u"bookmark here", u"collected",
                                                          u"profile reset", u"window destroyed"}));
}

}  // namespace
}  // namespace zrk::ide::scriptEngine

#include "runtime/kernel/traceLog.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gc/gc.h>
#include <gtest/gtest.h>

#include "platform/settingsStore.h"
#include "platform/tests/scratchFolder.h"

namespace ZRK::Kernel {
namespace {

class TraceLog : public ::testing::Test {
 protected:
  TraceLog() : previous(std::filesystem::current_path()) { std::filesystem::current_path(scratch.path()); }
  ~TraceLog() override {
    std::filesystem::current_path(previous);
    setTraceLevel(0);
  }
  std::string logText() const {
    std::ifstream in(scratch.file(std::string(traceLogFileName)));
    return {std::istreambuf_iterator<char>(in), {}};
  }
  zrk::platform::testing::ScratchFolder scratch;
  std::filesystem::path previous;
};

TEST_F(TraceLog, LevelIsReadFromTheSettingsStore) {
  zrk::platform::SettingsStore store(scratch.file("settings"));
  EXPECT_EQ(readTraceLevel(store), 0u);
  store.write(u"software\\tolvern systems\\zarnik6\\settings\\zrk7kernel.dll", u"ExceptionLog", uint32_t(5));
  EXPECT_EQ(readTraceLevel(store), 5u);
}

TEST_F(TraceLog, EntriesAreGatedByTheLevel) {
  const struct {
    unsigned traceLevel;
    const char* expected;
  } cases[] = {
      {0, ""},
      {5, "line5\nwide5\nprintf4 7 x\n"},
      {6, "printf5 xline5\nwide5\nline6\nprintf4 7 x\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(scratch.file(std::string(traceLogFileName)));
    setTraceLevel(c.traceLevel);
    zrkLogPrintf(5, "printf5 %S", {u"x"});
    ZRKLog(5, "line5");
    ZRKLogW(5, u"wide5");
    ZRKLog(6, "line6");
    zrkLogPrintf(4, "printf4 %d %s\n", {7, "x"});
    EXPECT_EQ(logText(), c.expected) << c.traceLevel;
  }
}

TEST_F(TraceLog, CollectorMessagesGoToTheLog) {
  char format[] = "GC Warning: test %lu\n";
  GC_get_warn_proc()(format, 5);
  EXPECT_EQ(logText(), "");
  setTraceLevel(1);
  GC_get_warn_proc()(format, 6);
  EXPECT_EQ(logText(), "GC Warning: test 6\n");
}

TEST_F(TraceLog, SystemErrorValueSurvivesAnEntry) {
  setTraceLevel(1);
  errno = EBADF;
  ZRKLog(1, "entry");
  EXPECT_EQ(errno, EBADF);
}

}  // namespace
}  // namespace ZRK::Kernel

// The profiler hooks and the stack allocation that modules link in.
#include "runtime/kernel/x86/moduleStubs.h"

#include <cstring>

#include <gtest/gtest.h>

#include "runtime/kernel/x86/tests/fixtures.h"

namespace ZRK::Kernel {
namespace {

uint32_t reported[3];
int reports;
void ZRK_STDCALL recordCall(uint32_t key) { reported[0] = key, ++reports; }
void ZRK_STDCALL recordMinimal(uint32_t key) { reported[1] = key, ++reports; }
void ZRK_STDCALL recordEnd(uint32_t key) { reported[2] = key, ++reports; }

struct StubCase {
  const char* name;
  void (*stub)();
  uint32_t argument;
  int slot;
};
const StubCase stubCases[] = {
    {"Call", Call, 0, 0},
    {"CallMinProfile", CallMinProfile, 0, 1},
    {"Call7", Call7, 0x1000, 2},
};

// Runs the stub through the fixture; checks that every general register
// and ESP come back as they were.
void runPreserving(const StubCase& c) {
  uint32_t o[8] = {};
  fixtureProfilerStub(o, c.stub, c.argument);
  const uint32_t patterns[7] = {0x11111111, 0x22222222, 0x33333333, 0x44444444,
                                0x55555555, 0x66666666, 0x77777777};
  for (int r = 0; r < 7; ++r) EXPECT_EQ(o[r], patterns[r]) << "register " << r;
  EXPECT_EQ(o[7], 0u) << "ESP";
}

class ModuleStubs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(reported, 0, sizeof reported);
    reports = 0;
    bindCallProfiler(recordCall, recordMinimal, recordEnd);
  }
  void TearDown() override {
    stop();
    bindCallProfiler(nullptr, nullptr, nullptr);
  }
};

TEST_F(ModuleStubs, HooksReportTheirKeysAndPreserveEveryRegister) {
  start();
  EXPECT_EQ(_ProfileCountIsStarted(), 1);
  for (const auto& c : stubCases) {
    SCOPED_TRACE(c.name);
    runPreserving(c);
  }
  EXPECT_EQ(reports, 3);
  EXPECT_EQ(reported[0], reinterpret_cast<uint32_t>(profiledCallReturn));
  EXPECT_EQ(reported[1], reinterpret_cast<uint32_t>(profiledCallReturn));
  EXPECT_EQ(reported[2], 0x1005u) << "the entry's address + 5";
}

TEST_F(ModuleStubs, HooksStayQuietWhileProfilingIsOff) {
  stop();
  EXPECT_EQ(_ProfileCountIsStarted(), 0);
  for (const auto& c : stubCases) {
    SCOPED_TRACE(c.name);
    runPreserving(c);
  }
  EXPECT_EQ(reports, 0);
}

TEST_F(ModuleStubs, HooksWithoutProfilerDoNothing) {
  start();
  bindCallProfiler(nullptr, nullptr, nullptr);
  for (const auto& c : stubCases) runPreserving(c);
  EXPECT_EQ(reports, 0);
}

struct GoalCase {
  uint8_t bytes[6];
  int kind;
};

TEST(ProfiledGoal, BeginsWithACall) {
  const GoalCase cases[] = {
      {{0xE8, 0, 0, 0, 0, 0x55}, 2},
      {{0xCC, 0, 0, 0, 0, 0x55}, 2},
      {{0xCC, 0, 0, 0, 0, 0x8B}, 0},
      {{0x55, 0x8B, 0xEC, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(profileKindOfGoal(c.bytes), c.kind);
  EXPECT_EQ(profileKindOfGoal(nullptr), 0);
  EXPECT_EQ(_UnitGeneratedWithProfile(), 0) << "a program without a goal";
}

TEST(ModuleStubTable, LinkNamesInOrder) {
  const char* expected[] = {"?Call@Kernel@ZRK@@YAXXZ", "?CallMinProfile@Kernel@ZRK@@YAXXZ",
                            "?Call7@Kernel@ZRK@@YAXXZ", "?allocastack@Kernel@ZRK@@YAXXZ",
                            "?start@Kernel@ZRK@@YGXXZ", "?stop@Kernel@ZRK@@YGXXZ", "_ProfileCountIsStarted",
                            "_UnitGeneratedWithProfile"};
  auto table = moduleStubTable();
  ASSERT_EQ(table.size(), std::size(expected));
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_STREQ(table[i].linkName, expected[i]);
    EXPECT_NE(table[i].routine, nullptr);
  }
  EXPECT_EQ(zrk::findExport(table, "?Call7@Kernel@ZRK@@YAXXZ"), reinterpret_cast<void*>(&Call7));
}

}  // namespace
}  // namespace ZRK::Kernel

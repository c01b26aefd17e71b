// The profiler hooks and the stack allocation that modules link in.
#include "runtime/support/x86/moduleStubs.h"

#include <gtest/gtest.h>

#include "runtime/kernel/callProfile.h"
#include "runtime/kernel/tests/profileTransfer.h"
#include "runtime/kernel/x86/tests/fixtures.h"

namespace ZRK::Kernel {
namespace {

struct StubCase {
  const char* name;
  void (*stub)();
  uint32_t argument;
};
const StubCase stubCases[] = {
    {"Call", Call, 0},
    {"CallMinProfile", CallMinProfile, 0},
    {"Call7", Call7, 0x1000},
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
  void SetUp() override { Reset(); }
  void TearDown() override {
    stop();
    Reset();
  }
};

TEST_F(ModuleStubs, HooksReportToTheKernelAndPreserveEveryRegister) {
  start();
  EXPECT_EQ(_ProfileCountIsStarted(), 1);
  for (const auto& c : stubCases) {
    SCOPED_TRACE(c.name);
    runPreserving(c);
  }
  EXPECT_EQ(profileCount(), 2u) << "the key of Call, the key of CallMinProfile";
}

TEST_F(ModuleStubs, HooksStayQuietWhileProfilingIsOff) {
  stop();
  EXPECT_EQ(_ProfileCountIsStarted(), 0);
  for (const auto& c : stubCases) {
    SCOPED_TRACE(c.name);
    runPreserving(c);
  }
  EXPECT_EQ(profileCount(), 0u);
}

TEST_F(ModuleStubs, ProfiledCallsAreCountedInTheKernelsTables) {
  start();
  for (int i = 0; i < 3; ++i) fullyProfiled();
  for (int i = 0; i < 2; ++i) minimallyProfiled();
  stop();
  fullyProfiled();
  minimallyProfiled();
  EXPECT_EQ(profileCount(), 2u);
  auto lines = transferredLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (TransferredLine{u"minimallyProfiled", 2, 0}));
  EXPECT_EQ(lines[1].name, u"fullyProfiled");
  EXPECT_EQ(lines[1].count, 3u);
  EXPECT_GT(lines[1].time, 0) << "each exit ended its entry's activation: the key of Call7 is the entry's";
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

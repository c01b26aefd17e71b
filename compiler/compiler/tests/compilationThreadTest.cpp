// Two compilations side by side on two threads, each over its own files
// with its own options, several times: each thread's listings are the ones
// a compilation alone gives.
#include <gtest/gtest.h>

#include <thread>

#include "compiler/compiler/tests/compilationRun.h"
#include "platform/tests/scratchFolder.h"
#include "runtime/kernel/collectedHeap.h"

namespace zrk::compiler {
namespace {

using testing::RunOutcome;
using testing::runCompilation;

struct Side {
  std::string prefix;
  std::u16string options;
  std::vector<std::string> files;
};

TEST(CompilationThreads, TwoCompilationsSideBySideShareNothing) {
  platform::testing::ScratchFolder folder;
  const Side sides[2] = {
      {"a", u"/W:ASERROR /L:INCLUDE", {"amain.zar", "asecond.zar"}},
      {"b", u"", {"bsecond.zar", "bmain.zar"}},
  };
  RunOutcome alone[2];
  for (int i = 0; i < 2; ++i) {
    std::filesystem::create_directories(folder.path() / sides[i].prefix);
    testing::writeSources(folder.path() / sides[i].prefix, sides[i].prefix);
    alone[i] = runCompilation(folder.path() / sides[i].prefix, sides[i].options, sides[i].files);
  }
  ASSERT_NE(alone[0].listing, alone[1].listing);
  ASSERT_NE(alone[0].maximalSeverity, alone[1].maximalSeverity);

  constexpr int rounds = 5;
  RunOutcome together[2][rounds];
  std::vector<std::thread> threads;
  for (int i = 0; i < 2; ++i) {
    threads.emplace_back([&, i] {
      // Parsing interns names on the collected heap.
      ZRK::Kernel::ThreadAttachCurrent();
      for (int round = 0; round < rounds; ++round)
        together[i][round] = runCompilation(folder.path() / sides[i].prefix, sides[i].options, sides[i].files);
      ZRK::Kernel::ThreadDetachCurrent();
    });
  }
  for (std::thread& t : threads) t.join();
  for (int i = 0; i < 2; ++i) {
    for (int round = 0; round < rounds; ++round) {
      EXPECT_EQ(together[i][round].listing, alone[i].listing) << sides[i].prefix << " round " << round;
      EXPECT_EQ(together[i][round].maximalSeverity, alone[i].maximalSeverity);
      EXPECT_EQ(together[i][round].translatedByTheLastFile, alone[i].translatedByTheLastFile);
    }
  }
}

}  // namespace
}  // namespace zrk::compiler

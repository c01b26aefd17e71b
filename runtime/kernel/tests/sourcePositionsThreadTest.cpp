// Several threads asking for source positions at once while the collector
// runs: the lock-free cache gives every thread the right answer and keeps
// its entries alive.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/sourcePositions.h"
#include "runtime/kernel/tests/testImage.h"

namespace ZRK::Kernel {
namespace {

using namespace testing;

TEST(SourcePositionThreads, ConcurrentLookupsAgreeAcrossCollections) {
  // One range per 16 bytes, each with its own line.
  TestFile file{"many.zrk", {}};
  for (uint32_t i = 0; i < 512; ++i) file.ranges.push_back({i * 16, i * 16 + 15, {{i * 16, uint16_t(i + 1)}}});
  MappedImage image(imageWith({TestModule{file}}));
  constexpr int threads = 6;
  constexpr int rounds = 3;
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      ThreadAttachCurrent();
      ++ready;
      while (ready < threads) {
      }
      for (int round = 0; round < rounds; ++round)
        for (uint32_t i = 0; i < 512; ++i) {
          auto position = GetLineFromAddrZarnik(image.code(i * 16 + (t % 16)));
          if (!position || position->line != i + 1 || std::u16string_view(position->file) != u"many.zrk") ++wrong;
          if (t == 0 && i % 128 == 0) GarbageCollector();
        }
      ThreadDetachCurrent();
    });
  for (auto& w : workers) w.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace ZRK::Kernel

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/format.h"
#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/symbolTable.h"

namespace ZRK::RunTime {
namespace {

TEST(SymbolTableThreads, ConcurrentInterningGivesOneSymbol) {
  constexpr int threads = 8;
  constexpr int texts = 3000;  // enough to grow the table twice meanwhile
  std::vector<std::vector<const char16_t*>> results(threads);
  std::atomic<int> ready{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t)
    workers.emplace_back([&, t] {
      ZRK::Kernel::ThreadAttachCurrent();
      ++ready;
      while (ready < threads) {
      }
      for (int i = 0; i < texts; ++i)
        results[t].push_back(InsertSymbol(zrk::format(std::u16string_view(u"t%d"), i).c_str()));
      ZRK::Kernel::ThreadDetachCurrent();
    });
  for (auto& w : workers) w.join();
  for (int t = 1; t < threads; ++t) EXPECT_EQ(results[t], results[0]);
  EXPECT_EQ(symbolTableStatistics().count, static_cast<uint32_t>(texts));
}

}  // namespace
}  // namespace ZRK::RunTime

// Threads asking one factory for the documents of the same files at once:
// the cache stays whole, and once the threads are done every file has one
// cached document.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "projectStorage/factory/fileFactory.h"
#include "projectStorage/tests/storageTestSupport.h"

namespace storage::testing {
namespace {

struct document {};

TEST(FactoryThreads, ConcurrentRequestsShareTheCache) {
  ScratchFolder folder;
  std::vector<std::u16string> names;
  for (int n = 0; n < 8; ++n) {
    std::string path = folder.file("doc" + std::to_string(n) + ".env");
    writeBytes(path, "x");
    names.push_back(textName(path));
  }
  auto factory = makeFileFactory<document>([](const std::u16string&) { return std::make_shared<document>(); });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int round = 0; round < 500; ++round) {
        const std::u16string& name = names[(round + t) % names.size()];
        ASSERT_NE(factory.get(round % 2 ? name : zrk::path::lowerName(name), 1, 1, u"versionData"), nullptr);
      }
    });
  for (auto& thread : threads) thread.join();
  for (const auto& name : names) EXPECT_EQ(factory.get(name, 1, 1, u"versionData"), factory.get(name, 1, 1, u"x"));
}

}  // namespace
}  // namespace storage::testing

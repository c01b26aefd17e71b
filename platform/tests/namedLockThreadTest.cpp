#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "platform/namedLock.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

TEST(NamedLockThreads, OtherThreadWaitsUntilTheLastUnlock) {
  testing::ScratchFolder folder;
  ::setenv("ZRK_LOCK_DIR", folder.path().c_str(), 1);
  NamedLock lock(u"shared");
  lock.lock();
  lock.lock();
  bool taken = true;
  std::thread([&] { taken = NamedLock(u"shared").tryLock(); }).join();
  EXPECT_FALSE(taken);
  lock.unlock();
  std::thread([&] { taken = NamedLock(u"shared").tryLock(); }).join();
  EXPECT_FALSE(taken);
  lock.unlock();
  std::thread([&] {
    NamedLock other(u"shared");
    taken = other.tryLock();
    if (taken) other.unlock();
  }).join();
  EXPECT_TRUE(taken);
  ::unsetenv("ZRK_LOCK_DIR");
}

}  // namespace
}  // namespace zrk::platform

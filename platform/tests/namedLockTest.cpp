#include "platform/namedLock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

class NamedLockTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("ZRK_LOCK_DIR", folder_.path().c_str(), 1); }
  void TearDown() override { ::unsetenv("ZRK_LOCK_DIR"); }
  testing::ScratchFolder folder_;
};

TEST_F(NamedLockTest, ReleasedWhenTheHoldingProcessIsKilled) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    NamedLock lock(u"zkc_c:\\work\\a.zar");
    lock.lock();
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  NamedLock lock(u"zkc_c:\\work\\a.zar");
  EXPECT_FALSE(lock.tryLock());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(lock.tryLockFor(std::chrono::seconds(5)));
  lock.unlock();
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(NamedLockTest, ReentrantInOneThreadAndExclusiveAcrossProcesses) {
  NamedLock lock(u"zkc_b");
  lock.lock();
  EXPECT_TRUE(lock.tryLock());  // re-entrant
  lock.unlock();
  pid_t child = ::fork();
  if (child == 0) {
    NamedLock other(u"zkc_b");
    ::_exit(other.tryLock() ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "another process took a held lock";
  lock.unlock();
  child = ::fork();
  if (child == 0) {
    NamedLock other(u"zkc_b");
    ::_exit(other.tryLock() ? 0 : 1);
  }
  ::waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a released lock stayed held";
}

TEST_F(NamedLockTest, NamesBecomeSafeFileNames) {
  std::string path = namedObjectPath(u"a/../b c\\d", ".lock");
  EXPECT_EQ(path.substr(path.rfind('/') + 1), "a%2F..%2Fb%20c%5Cd.lock");
  std::string longPath = namedObjectPath(std::u16string(500, u'x'), ".lock");
  EXPECT_LT(longPath.substr(longPath.rfind('/') + 1).size(), 200u);
  EXPECT_NE(namedObjectPath(std::u16string(500, u'x'), ""), namedObjectPath(std::u16string(501, u'x'), ""));
}

TEST_F(NamedLockTest, EventIsSeenByAnotherProcess) {
  NamedEvent stop(u"zrkCompiler_0000ABCD");
  stop.reset();
  EXPECT_FALSE(stop.isSet());
  pid_t child = ::fork();
  if (child == 0) {
    NamedEvent(u"zrkCompiler_0000ABCD").set();
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(stop.waitFor(std::chrono::seconds(5)));
  stop.reset();
  EXPECT_FALSE(stop.waitFor(std::chrono::milliseconds(20)));
}

}  // namespace
}  // namespace zrk::platform

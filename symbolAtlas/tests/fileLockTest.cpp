// The file lock across processes: forked children hold, fail and die while
// holding it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/namedLock.h"
#include "platform/tests/scratchFolder.h"
#include "symbolAtlas/fileLock.h"
#include "symbolAtlas/tests/recordTestSupport.h"

namespace zrk::browseRecord {
namespace {

class FileLock : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZRK_LOCK_DIR", folder_.path().c_str(), 1);
    // A test that waits on a lock that is never released fails here
    // instead of hanging.
    ::alarm(60);
  }
  void TearDown() override {
    ::alarm(0);
    ::unsetenv("ZRK_LOCK_DIR");
  }

  // Forks a child that runs body and exits with its result.
  template <class Body>
  pid_t fork(Body body) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    return child;
  }
  static int exitCode(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A child took the lock of name at once.
  int otherProcessCanLock(std::u16string_view name) {
    return exitCode(fork([&] {
      platform::NamedLock lock(fileLockName(name));
      return lock.tryLock() ? 1 : 0;
    }));
  }
  void append(const std::string& text) { std::ofstream(folder_.file("order"), std::ios::app) << text; }
  std::string order() {
    std::ifstream in(folder_.file("order"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  platform::testing::ScratchFolder folder_;
};

TEST_F(FileLock, TwoHoldersExcludeEachOther) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = fork([&] {
    guardFileOperation(u"C:\\Out\\Map_i.Scope", [&] {
      append("A");
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      append("B");
      return true;
    });
    return 0;
  });
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  // Another directory and letter case: the same lock.
  guardFileOperation(u"D:\\other\\map_i.scope", [&] {
    append("C");
    return true;
  });
  EXPECT_EQ(exitCode(child), 0);
  EXPECT_EQ(order(), "ABC");
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FileLock, TheHoldingThreadTakesItAgainWithoutWaiting) {
  bool inner = false;
  EXPECT_TRUE(guardFileOperation_dt(u"C:\\Out\\Map_i.Scope", [&] {
    return guardFileOperation_dt(u"map_I.SCOPE", [&] {
      inner = true;
      return otherProcessCanLock(u"map_i.scope") == 0;
    });
  }));
  EXPECT_TRUE(inner);
  EXPECT_EQ(otherProcessCanLock(u"map_i.scope"), 1);
}

TEST_F(FileLock, AKilledHolderDoesNotBlockTheNext) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = fork([&] {
    guardFileOperation(u"a.zar", [&] {
      char c = 1;
      (void)!::write(ready[1], &c, 1);
      ::pause();
      return true;
    });
    return 0;
  });
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(otherProcessCanLock(u"a.zar"), 0);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  bool ran = false;
  guardFileOperation(u"a.zar", [&] { return ran = true; });
  EXPECT_TRUE(ran);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FileLock, AnOperationThatRaisesReleasesTheLockAndIsContinued) {
  auto trace = testing::traceOfCall([&] {
    guardFileOperation(u"C:\\Out\\Map_i.Scope", [&]() -> bool { throw Exception(u"test::failed", u"inside"); });
  });
  EXPECT_EQ(trace,
            (std::vector<testing::traced>{{u"browseRecord::guardFileOperation_dt", u"Filename = C:\\Out\\Map_i.Scope"},
                                          {u"test::failed", u"inside"}}));
  EXPECT_EQ(otherProcessCanLock(u"map_i.scope"), 1);
}

TEST_F(FileLock, AFailingOperationFailsOnlyTheDtForm) {
  EXPECT_FALSE(guardFileOperation_dt(u"f.zar", [] { return false; }));
  EXPECT_TRUE(guardFileOperation_dt(u"f.zar", [] { return true; }));
  guardFileOperation(u"f.zar", [] { return false; });
  EXPECT_EQ(otherProcessCanLock(u"f.zar"), 1);
}

}  // namespace
}  // namespace zrk::browseRecord

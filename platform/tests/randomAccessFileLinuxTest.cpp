// The Linux side of the random-access file: permissions that refuse
// writing, and locks held by a forked child. The Windows forms of these
// tests are in windows/randomAccessFileWindowsTest.cpp.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/randomAccessFile.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

using testing::ScratchFolder;

TEST(RandomAccessFile, WriteIfAllowedFallsBackToReading) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  ScratchFolder folder;
  std::string path = folder.file("data");
  std::ofstream(path) << "read only";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  int error = 0;
  EXPECT_FALSE(RandomAccessFile::open(path, RandomAccessFile::Mode::openExisting, error));
  EXPECT_EQ(error, EACCES);
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingWriteIfAllowed, error);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->writable());
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  auto writable = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingWriteIfAllowed, error);
  ASSERT_TRUE(writable);
  EXPECT_TRUE(writable->writable());
}

// The system drops the locks of a process that dies holding them.
TEST(RandomAccessFile, LocksDieWithTheirProcess) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  int error = 0;
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::createAlways, error);
  ASSERT_TRUE(file);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    int e = 0;
    auto own = RandomAccessFile::open(path, RandomAccessFile::Mode::openExisting, e);
    if (!own || own->tryLock(100, 1, RandomAccessFile::LockKind::exclusive, e) != RandomAccessFile::LockResult::taken) {
      ::_exit(1);
    }
    char c = 1;
    (void)!::write(ready[1], &c, 1);
    ::pause();
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(file->tryLock(100, 1, RandomAccessFile::LockKind::shared, error),
            RandomAccessFile::LockResult::heldElsewhere);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(file->tryLock(100, 1, RandomAccessFile::LockKind::shared, error), RandomAccessFile::LockResult::taken);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
}  // namespace zrk::platform

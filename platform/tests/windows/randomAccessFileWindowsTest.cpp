// The random-access file's Windows form against the system: the read-only
// attribute makes an open for writing fall back to reading, and a lock
// held by a child process goes when the child is killed.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/namedLock.h"
#include "platform/randomAccessFile.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/windows/childProgram.h"

namespace zrk::platform {
namespace {

using testing::ScratchFolder;

TEST(RandomAccessFileWindows, WriteIfAllowedFallsBackToReading) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  std::ofstream(path) << "read only";
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);  // the read-only attribute
  int error = 0;
  if (RandomAccessFile::open(path, RandomAccessFile::Mode::openExisting, error)) {
    // Wine keeps the attribute as the file's permissions, which bind no root.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    GTEST_SKIP() << "the read-only attribute does not bind this user";
  }
  EXPECT_EQ(error, EACCES);
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingWriteIfAllowed, error);
  ASSERT_TRUE(file);
  EXPECT_FALSE(file->writable());
  file.reset();
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  auto writable = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingWriteIfAllowed, error);
  ASSERT_TRUE(writable);
  EXPECT_TRUE(writable->writable());
}

// The file both processes open: one name in the temporary folder.
std::string sharedFile() { return (std::filesystem::temp_directory_path() / "zrk lock test data").string(); }

// The child: takes an exclusive lock, says so, and waits to be killed.
TEST(RandomAccessFileChild, HoldsALock) {
  if (!testing::isChild()) GTEST_SKIP() << "runs as the child of RandomAccessFileWindows.LocksDieWithTheirProcess";
  int error = 0;
  auto own = RandomAccessFile::open(sharedFile(), RandomAccessFile::Mode::openExisting, error);
  if (!own || own->tryLock(100, 1, RandomAccessFile::LockKind::exclusive, error) != RandomAccessFile::LockResult::taken) {
    ExitProcess(1);
  }
  NamedEvent(u"zrk test byte lock held").set();
  Sleep(INFINITE);
}

TEST(RandomAccessFileWindows, LocksDieWithTheirProcess) {
  int error = 0;
  auto file = RandomAccessFile::open(sharedFile(), RandomAccessFile::Mode::createAlways, error);
  ASSERT_TRUE(file);
  NamedEvent held(u"zrk test byte lock held");
  held.reset();
  HANDLE child = testing::startChild("RandomAccessFileChild.HoldsALock");
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(held.waitFor(std::chrono::seconds(20)));
  EXPECT_EQ(file->heldElsewhere(100, 1, RandomAccessFile::LockKind::shared, error), true);
  EXPECT_EQ(file->tryLock(100, 1, RandomAccessFile::LockKind::shared, error),
            RandomAccessFile::LockResult::heldElsewhere);
  TerminateProcess(child, 9);
  WaitForSingleObject(child, INFINITE);
  CloseHandle(child);
  // The system frees a dead process's locks a moment after it ends.
  RandomAccessFile::LockResult result = RandomAccessFile::LockResult::heldElsewhere;
  for (int i = 0; i < 100 && result == RandomAccessFile::LockResult::heldElsewhere; ++i, Sleep(50)) {
    result = file->tryLock(100, 1, RandomAccessFile::LockKind::shared, error);
  }
  EXPECT_EQ(result, RandomAccessFile::LockResult::taken);
  file.reset();
  std::filesystem::remove(sharedFile());
}

}  // namespace
}  // namespace zrk::platform

#include "platform/randomAccessFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

using testing::ScratchFolder;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RandomAccessFile, WritesAndReadsAtOffsets) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  int error = -1;
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::createAlways, error);
  ASSERT_TRUE(file);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(file->writeAt(4, "world", 5).bytes, 5u);
  EXPECT_EQ(file->writeAt(0, "hi", 2).bytes, 2u);
  EXPECT_EQ(file->flushToDisk(), 0);
  EXPECT_EQ(file->size(error), 9u);
  EXPECT_EQ(contents(path), std::string("hi\0\0world", 9));

  char buffer[16] = {};
  auto got = file->readAt(4, buffer, sizeof buffer);
  EXPECT_EQ(got.bytes, 5u);  // short at the end of the file
  EXPECT_EQ(got.error, 0);
  EXPECT_EQ(std::string(buffer, 5), "world");
}

TEST(RandomAccessFile, ModesAndFailures) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  int error = 0;
  EXPECT_FALSE(RandomAccessFile::open(path, RandomAccessFile::Mode::openExisting, error));
  EXPECT_EQ(error, ENOENT);
  EXPECT_FALSE(RandomAccessFile::open(folder.path().string(), RandomAccessFile::Mode::openExisting, error));
  EXPECT_NE(error, 0);

  std::ofstream(path) << "old contents";
  {
    auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingReadOnly, error);
    ASSERT_TRUE(file);
    auto put = file->writeAt(0, "x", 1);
    EXPECT_EQ(put.bytes, 0u);
    EXPECT_EQ(put.error, EBADF);
  }
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::createAlways, error);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->size(error), 0u);  // created anew
}

TEST(RandomAccessFile, OpenAlwaysKeepsAndSetSizeCuts) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  int error = 0;
  {
    auto created = RandomAccessFile::open(path, RandomAccessFile::Mode::openAlways, error);
    ASSERT_TRUE(created);
    EXPECT_EQ(created->writeAt(0, "contents", 8).bytes, 8u);
  }
  auto file = RandomAccessFile::open(path, RandomAccessFile::Mode::openAlways, error);
  ASSERT_TRUE(file);
  EXPECT_EQ(contents(path), "contents");
  EXPECT_EQ(file->setSize(4), 0);
  EXPECT_EQ(contents(path), "cont");
  EXPECT_EQ(file->setSize(6), 0);
  EXPECT_EQ(contents(path), std::string("cont\0\0", 6));
}

// Locks belong to one open of the file: two opens in one process conflict,
// a shared lock admits other shared ones, and closing the file releases.
TEST(RandomAccessFile, LocksBelongToTheOpenFile) {
  ScratchFolder folder;
  std::string path = folder.file("data");
  using Kind = RandomAccessFile::LockKind;
  using Result = RandomAccessFile::LockResult;
  int error = 0;
  auto a = RandomAccessFile::open(path, RandomAccessFile::Mode::createAlways, error);
  auto b = RandomAccessFile::open(path, RandomAccessFile::Mode::openExisting, error);
  ASSERT_TRUE(a && b);
  const uint64_t far = uint64_t{1} << 32;  // beyond the end of the file
  EXPECT_EQ(a->tryLock(far, 10, Kind::exclusive, error), Result::taken);
  EXPECT_EQ(a->tryLock(far, 10, Kind::exclusive, error), Result::taken);  // its own lock again
  EXPECT_EQ(b->tryLock(far + 9, 1, Kind::shared, error), Result::heldElsewhere);
  EXPECT_EQ(b->tryLock(far + 10, 1, Kind::exclusive, error), Result::taken);
  EXPECT_EQ(b->heldElsewhere(far, 1, Kind::shared, error), true);
  EXPECT_EQ(a->heldElsewhere(far, 1, Kind::shared, error), false);  // its own
  a->unlock(far, 10);
  EXPECT_EQ(b->heldElsewhere(far, 10, Kind::exclusive, error), false);

  EXPECT_EQ(a->tryLock(far, 1, Kind::shared, error), Result::taken);
  EXPECT_EQ(b->tryLock(far, 1, Kind::shared, error), Result::taken);
  EXPECT_EQ(b->heldElsewhere(far, 1, Kind::exclusive, error), true);
  EXPECT_EQ(b->heldElsewhere(far, 1, Kind::shared, error), false);
  a.reset();
  EXPECT_EQ(b->heldElsewhere(far, 1, Kind::exclusive, error), false);

  auto reading = RandomAccessFile::open(path, RandomAccessFile::Mode::openExistingReadOnly, error);
  ASSERT_TRUE(reading);
  EXPECT_EQ(reading->tryLock(0, 1, Kind::exclusive, error), Result::failed);
  EXPECT_EQ(error, EBADF);
}

TEST(RandomAccessFile, TheChangeHookSeesEveryChange) {
  ScratchFolder folder;
  int error = 0;
  auto file = RandomAccessFile::open(folder.file("data"), RandomAccessFile::Mode::createAlways, error);
  ASSERT_TRUE(file);
  std::vector<std::pair<RandomAccessFile::Change, uint64_t>> seen;
  RandomAccessFile::setChangeHook([&](RandomAccessFile::Change change, uint64_t offset) { seen.emplace_back(change, offset); });
  file->writeAt(7, "x", 1);
  file->setSize(3);
  file->flushToDisk();
  char buffer[4];
  file->readAt(0, buffer, 3);
  RandomAccessFile::setChangeHook(nullptr);
  file->writeAt(0, "y", 1);
  using C = RandomAccessFile::Change;
  EXPECT_EQ(seen, (std::vector<std::pair<C, uint64_t>>{{C::write, 7}, {C::setSize, 3}, {C::flush, 0}}));
}

}  // namespace
}  // namespace zrk::platform

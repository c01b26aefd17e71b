#include "platform/randomAccessFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
}  // namespace zrk::platform

#include "platform/fileTime.h"

#include <fstream>

#include <gtest/gtest.h>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

TEST(FileTime, EpochsAndRoundTrip) {
  EXPECT_EQ(fileTimeFromUnix({0, 0}), 116444736000000000ULL);
  EXPECT_EQ(fileTimeFromUnix({1, 150}), 116444736010000001ULL);
  timespec back = unixFromFileTime(132223104000000000ULL);  // 2020-01-01
  EXPECT_EQ(back.tv_sec, 1577836800);
  EXPECT_EQ(back.tv_nsec, 0);
  EXPECT_GT(currentFileTime(), 132223104000000000ULL);
}

TEST(FileTime, AttributesOfFilesAndFolders) {
  testing::ScratchFolder folder;
  std::string host = folder.file("a.zar");
  std::ofstream(host) << "12345";
  std::u16string name = path::fromHostPath(host);
  const FileTime when = 132223104000000000ULL + 1230000;  // sub-second part kept
  ASSERT_TRUE(setFileTimes(name, when, when));
  auto attributes = getFileAttributes(name);
  ASSERT_TRUE(attributes);
  EXPECT_EQ(attributes->size, 5u);
  EXPECT_EQ(attributes->lastWriteTime, when);
  EXPECT_EQ(attributes->attributes & fileAttribute::directory, 0u);
  EXPECT_LE(attributes->creationTime, currentFileTime());

  auto dir = getFileAttributes(path::fromHostPath(folder.path().string()));
  ASSERT_TRUE(dir);
  EXPECT_NE(dir->attributes & fileAttribute::directory, 0u);
  EXPECT_FALSE(getFileAttributes(path::fromHostPath(folder.file("missing"))));
  EXPECT_FALSE(setFileTimes(path::fromHostPath(folder.file("missing")), when, when));
}

}  // namespace
}  // namespace zrk::platform

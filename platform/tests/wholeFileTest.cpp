#include "platform/wholeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

TEST(WholeFile, ReadsARegularFileWhole) {
  testing::ScratchFolder folder;
  std::string bytes(3 << 20, 'x');  // more than one chunk
  bytes[0] = '\0';
  bytes.back() = 'y';
  writeBytes(folder.file("big.bin"), bytes);
  WholeFile file = readWholeFile(folder.file("big.bin"), bytes.size());
  EXPECT_EQ(file.error, 0);
  EXPECT_EQ(file.bytes, bytes);
  writeBytes(folder.file("empty.bin"), "");
  file = readWholeFile(folder.file("empty.bin"), 0);
  EXPECT_EQ(file.error, 0);
  EXPECT_TRUE(file.bytes.empty());
}

TEST(WholeFile, FailuresAreCodesWithTexts) {
  testing::ScratchFolder folder;
  writeBytes(folder.file("five.bin"), "12345");
  struct Case {
    std::string name;
    uint64_t limit;
    int error;
    std::u16string text;
  } cases[] = {
      {folder.file("missing.bin"), 100, ENOENT, u"No such file or directory"},
      {folder.path().string(), 100, EISDIR, u"Is a directory"},
      {folder.file("five.bin"), 4, EFBIG, u"File too large"},
  };
  for (const Case& c : cases) {
    WholeFile file = readWholeFile(c.name, c.limit);
    EXPECT_EQ(file.error, c.error) << c.name;
    EXPECT_TRUE(file.bytes.empty()) << c.name;
    EXPECT_EQ(wholeFileErrorText(file.error), c.text) << c.name;
  }
  EXPECT_EQ(wholeFileErrorText(notRegularFile), u"Not a regular file");
}

TEST(WholeFile, AStopRequestEndsTheRead) {
  testing::ScratchFolder folder;
  writeBytes(folder.file("some.bin"), "abc");
  int asked = 0;
  WholeFile file = readWholeFile(folder.file("some.bin"), 100, [&] { return ++asked > 0; });
  EXPECT_EQ(file.error, EINTR);
  EXPECT_TRUE(file.bytes.empty());
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace zrk::platform

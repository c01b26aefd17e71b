#include "platform/fileHandle.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "foundation/path.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

TEST(FileHandle, CreatesWritesAndCloses) {
  testing::ScratchFolder folder;
  std::u16string name = path::fromHostPath(folder.file("out.bin"));
  std::ofstream(folder.file("out.bin")) << "old contents";
  int error = 0;
  FileHandle file = createFileForWriting(name, error);
  ASSERT_NE(file, invalidFileHandle);
  EXPECT_TRUE(writeFile(file, "abc", 3, error));
  EXPECT_TRUE(writeFile(file, "de", 2, error));
  EXPECT_TRUE(closeFile(file, error));
  std::ifstream in(folder.file("out.bin"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "abcde");  // emptied first
}

TEST(FileHandle, FailuresGiveTheSystemsCode) {
  testing::ScratchFolder folder;
  int error = 0;
  EXPECT_EQ(createFileForWriting(path::fromHostPath(folder.file("no-folder/out.bin")), error), invalidFileHandle);
  EXPECT_EQ(error, ENOENT);
  FileHandle full = createFileForWriting(path::fromHostPath("/dev/full"), error);
  ASSERT_NE(full, invalidFileHandle);
  EXPECT_FALSE(writeFile(full, "abc", 3, error));
  EXPECT_EQ(error, ENOSPC);
  EXPECT_TRUE(closeFile(full, error));
  EXPECT_FALSE(closeFile(full, error));  // closed already
  EXPECT_EQ(error, EBADF);
}

}  // namespace
}  // namespace zrk::platform

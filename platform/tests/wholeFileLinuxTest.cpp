// The files Linux offers that are not regular, or fail when read.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/tests/scratchFolder.h"
#include "platform/wholeFile.h"

namespace zrk::platform {
namespace {

TEST(WholeFileLinux, RefusesWhatIsNotRegularWithoutWaiting) {
  testing::ScratchFolder folder;
  ASSERT_EQ(::mkfifo(folder.file("fifo").c_str(), 0600), 0);
  // Neither waits for a writer nor reads for ever.
  for (const std::string& name : {folder.file("fifo"), std::string("/dev/zero"), std::string("/dev/null")}) {
    WholeFile file = readWholeFile(name, 1 << 20);
    EXPECT_EQ(file.error, notRegularFile) << name;
    bool asked = false;
    EXPECT_EQ(readWholeFileInto(name, 1 << 20,
                                [&](size_t) {
                                  asked = true;
                                  return nullptr;
                                }),
              notRegularFile)
        << name;
    EXPECT_FALSE(asked) << name;
  }
}

TEST(WholeFileLinux, AReadErrorIsTheSystemsCode) {
  // A process's memory file is regular, but nothing is mapped at address 0.
  WholeFile file = readWholeFile("/proc/self/mem", 1 << 20);
  EXPECT_EQ(file.error, EIO);
  EXPECT_TRUE(file.bytes.empty());
  // Its size is 0: the read that looks for more bytes fails.
  std::string memory;
  EXPECT_EQ(readWholeFileInto("/proc/self/mem", 1 << 20,
                              [&](size_t size) {
                                memory.assign(size, '?');
                                return memory.data();
                              }),
            EIO);
}

}  // namespace
}  // namespace zrk::platform

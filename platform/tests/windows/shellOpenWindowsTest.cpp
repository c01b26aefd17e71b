// Opening files through the Windows shell: a batch file started hidden by
// the "open" verb runs and leaves its mark; a missing file is refused with
// the shell's "file not found".
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "foundation/path.h"
#include "platform/shellOpen.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::platform {
namespace {

TEST(ShellOpenWindows, AHiddenBatchFileRunsAndAMissingFileIsRefused) {
  testing::ScratchFolder folder;
  std::filesystem::path mark = folder.path() / "mark.txt";
  std::filesystem::path batch = folder.path() / "open.bat";
  std::ofstream(batch) << "@echo opened> \"" << mark.string() << "\"\r\n";

  EXPECT_EQ(shellOpen(path::fromHostPath((folder.path() / "none.bat").string())), 2);  // SE_ERR_FNF

  EXPECT_GT(shellOpen(path::fromHostPath(batch.string()), windowShow::hidden), 32);
  // The shell does not wait for the program: its mark comes a moment later.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::filesystem::exists(mark) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(std::filesystem::exists(mark));
  // The command interpreter works in the batch file's folder until it ends.
  std::error_code busy;
  while ((std::filesystem::remove_all(folder.path(), busy), busy) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

}  // namespace
}  // namespace zrk::platform

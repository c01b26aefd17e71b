// zrkCompiler run on small files for the translator's tests, through the
// shell (under the build's emulator when there is one), in a folder with
// settings and locks of its own: the whole output and the exit code. The
// translator may not include the driver's own test helpers, so this runner
// stands here. A target using it defines ZRK_COMPILER_PROGRAM (and
// ZRK_PROGRAM_EMULATOR when cross-compiling) and links zrkTreePaths.
#pragma once
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "compiler/parser/tests/parseFixture.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {

// One run of zrkCompiler with the arguments, in the directory, with the
// extra "NAME=value" environment entries (no single quotes in any of them).
// Its standard output goes to the file ".zrkCompiler.out" of the directory.
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::string& directory)
      : output_(directory + "/.zrkCompiler.out") {
    command_ = "cd '" + directory + "' && env";
    for (const std::string& entry : environment) command_ += " '" + entry + "'";
#ifdef ZRK_PROGRAM_EMULATOR
    command_ += std::string(" '") + ZRK_PROGRAM_EMULATOR + "'";
#endif
    command_ += " '" + platform::testing::buildPath(ZRK_COMPILER_PROGRAM) + "'";
    for (const std::string& argument : arguments) command_ += " '" + argument + "'";
    command_ += " >'" + output_ + "' 2>/dev/null";
  }
  // Runs it to its end: (standard output, exit code; -1 when it did not
  // exit normally).
  std::pair<std::string, int> finish() {
    int status = std::system(command_.c_str());
    std::ifstream in(output_, std::ios::binary);
    std::string out{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return {out, status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1};
  }

 private:
  std::string output_;
  std::string command_;
};

struct ProgramCase {
  const char* what;
  const char* source;    // the file t.zar
  const char* messages;  // the listing between "Compiling file" and the closing line
  int exitCode;
};
inline void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

class ProgramCases : public ::testing::TestWithParam<ProgramCase> {
 protected:
  void expectWholeOutput() {
    std::ofstream(folder.file("t.zar"), std::ios::binary) << GetParam().source;
    std::vector<std::string> environment = {"ZRK_SETTINGS_FILE=" + folder.file("settings"),
                                            "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
    ChildProcess child({"/L:STAT-", "t.zar"}, environment, folder.path().string());
    auto [out, code] = child.finish();
    EXPECT_EQ(out, std::string("Compiling file 't.zar'\n") + GetParam().messages +
                       "Compilation terminated with code " + std::to_string(GetParam().exitCode) + "\n");
    EXPECT_EQ(code, GetParam().exitCode);
  }

  platform::testing::ScratchFolder folder;
};

}  // namespace zrk::compiler::testing

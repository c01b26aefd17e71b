// zrkCompiler on one small file t.zar in a scratch folder: the whole
// output (the lines between "Compiling file" and the closing line) and the
// exit code.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "compiler/compiler/tests/childProcess.h"
#include "compiler/parser/tests/parseFixture.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler::testing {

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
    auto [out, status] = child.finish();
    EXPECT_EQ(out, std::string("Compiling file 't.zar'\n") + GetParam().messages +
                       "Compilation terminated with code " + std::to_string(GetParam().exitCode) + "\n");
    EXPECT_EQ(exitCode(status), GetParam().exitCode);
  }

  platform::testing::ScratchFolder folder;
};

}  // namespace zrk::compiler::testing

// zrkCompiler run on small files for the translator's tests, through the
// shell (under the build's emulator when there is one), in a scratch folder
// with settings and locks of its own: the whole output and the exit code,
// and the unit after translation as the compiler log prints it. The
// translator may not include the driver's own test helpers, so this runner
// stands here. A target using it is made with
// zrk_add_translator_program_test (compiler/y2eTranslator/CMakeLists.txt).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "compiler/parser/tests/parseFixture.h"
#include "platform/tests/peerTools.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {

// zrkCompiler with the arguments (no single quotes in them), run in the
// folder: its standard output and exit code.
inline zrk::testing::CommandResult runCompiler(const platform::testing::ScratchFolder& folder,
                                               const std::string& arguments) {
  std::string emulator;
#ifdef ZRK_PROGRAM_EMULATOR
  emulator = std::string("'") + ZRK_PROGRAM_EMULATOR + "' ";
#endif
  std::string dir = folder.path().string();
  return zrk::testing::runCommand("cd '" + dir + "' && ZRK_SETTINGS_FILE='" + folder.file("settings") +
                                  "' ZRK_LOCK_DIR='" + dir + "' NO_COLOR=1 " + emulator + "'" +
                                  platform::testing::buildPath(ZRK_COMPILER_PROGRAM) + "' " + arguments);
}

inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The phase 3 section of a compiler log (/DIAGNOSTIC:LOG): from its start
// line to the end of its end line; empty when the log has none.
inline std::string phase3Section(const std::string& log) {
  size_t from = log.find("==========   Started: P03");
  size_t end = log.find("==========   Ended:   P03");
  if (from == std::string::npos || end == std::string::npos) return {};
  size_t to = log.find('\n', end);
  return log.substr(from, to == std::string::npos ? std::string::npos : to + 1 - from);
}

// The source tree's golden file <folder>/<name>.zar compiled with the
// compiler log on: the output is the messages between "Compiling file" and
// a closing code 0, and the log's phase 3 section is <name>.diaglog.txt.
inline void expectGoldenUnit(const std::string& folder, const std::string& name, const std::string& messages) {
  platform::testing::ScratchFolder scratch;
  std::filesystem::path golden = platform::testing::sourcePath(folder);
  std::filesystem::copy_file(golden / (name + ".zar"), scratch.path() / (name + ".zar"));
  EXPECT_EQ(runCompiler(scratch, "/L:STAT- /DIAG:LOG " + name + ".zar").out,
            "Compiling file '" + name + ".zar'\n" + messages + "Compilation terminated with code 0\n");
  std::string log = readWholeFile(scratch.path() / (name + ".diaglog"));
  ASSERT_NE(phase3Section(log), "") << log;
  EXPECT_EQ(phase3Section(log), readWholeFile(golden / (name + ".diaglog.txt")));
}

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
    zrk::testing::CommandResult run = runCompiler(folder, "/L:STAT- t.zar");
    EXPECT_EQ(run.out, std::string("Compiling file 't.zar'\n") + GetParam().messages +
                           "Compilation terminated with code " + std::to_string(GetParam().exitCode) + "\n");
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
  }

  platform::testing::ScratchFolder folder;
};

}  // namespace zrk::compiler::testing

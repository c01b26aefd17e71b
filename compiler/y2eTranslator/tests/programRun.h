// zrkCompiler run on small files for the translator's tests, through the
// shell (under the build's emulator when there is one), in a scratch folder
// with settings and locks of its own: the whole output and the exit code,
// and the unit after a phase as the compiler log prints it. The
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

// The sections of a phase in a compiler log (/DIAGNOSTIC:LOG), the phase
// named by its label's start ("P03"): each from its start line to the end
// of its end line, in log order; empty when the log has none. Phase 4 runs
// twice per file (declarations, then implementations): two sections.
inline std::string phaseSections(const std::string& log, const std::string& phase) {
  std::string sections;
  for (size_t from = log.find("==========   Started: " + phase); from != std::string::npos;
       from = log.find("==========   Started: " + phase, from)) {
    size_t end = log.find("==========   Ended:   " + phase, from);
    if (end == std::string::npos) break;
    size_t to = log.find('\n', end);
    to = to == std::string::npos ? log.size() : to + 1;
    sections += log.substr(from, to - from);
    from = to;
  }
  return sections;
}

// The source tree's golden file <folder>/<name>.zar compiled with the
// compiler log on: the output is the messages between "Compiling file" and
// a closing code 0, and the log's sections of the phase (phase 3 unless
// named) are <name>.diaglog.txt.
inline void expectGoldenUnit(const std::string& folder, const std::string& name, const std::string& messages,
                             const std::string& phase = "P03") {
  platform::testing::ScratchFolder scratch;
  std::filesystem::path golden = platform::testing::sourcePath(folder);
  std::filesystem::copy_file(golden / (name + ".zar"), scratch.path() / (name + ".zar"));
  EXPECT_EQ(runCompiler(scratch, "/L:STAT- /DIAG:LOG " + name + ".zar").out,
            "Compiling file '" + name + ".zar'\n" + messages + "Compilation terminated with code 0\n");
  std::string log = readWholeFile(scratch.path() / (name + ".diaglog"));
  ASSERT_NE(phaseSections(log, phase), "") << log;
  EXPECT_EQ(phaseSections(log, phase), readWholeFile(golden / (name + ".diaglog.txt")));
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

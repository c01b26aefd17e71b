// zrkCompiler on a batch of small programs: the whole output and the exit
// code. The files of a batch are main files of one run, compiled one after
// the other; none includes another, so each is analysed as it would be
// alone, and one process serves them all.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {

struct ProgramFile {
  const char* name;
  const char* source;
  const char* messages;  // the listing between its "Compiling file" line and the next one
};

// Writes the files into the folder, compiles them in one run and expects
// each file's messages in order, then the closing line with the exit code.
inline void expectBatch(const std::vector<ProgramFile>& files, int exitCode) {
  platform::testing::ScratchFolder folder;
  std::string arguments = "/L:STAT-";
  std::string expected;
  for (const ProgramFile& file : files) {
    std::ofstream(folder.file(file.name), std::ios::binary) << file.source;
    arguments += std::string(" ") + file.name;
    expected += std::string("Compiling file '") + file.name + "'\n" + file.messages;
  }
  zrk::testing::CommandResult run = runCompiler(folder, arguments);
  EXPECT_EQ(run.out, expected + "Compilation terminated with code " + std::to_string(exitCode) + "\n");
  EXPECT_EQ(run.exitCode, exitCode);
}

}  // namespace zrk::compiler::testing

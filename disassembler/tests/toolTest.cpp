// The opcodelens program, run as a person would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "disassembler/tool/hexInput.h"
#include "platform/tests/treePaths.h"

namespace zrk::opcodeLens {
namespace {

struct ToolRun {
  std::string output;
  int exitCode;
};

ToolRun runTool(const std::string& arguments) {
  std::string command = std::string(OPCODELENS_EMULATOR) + " " + zrk::platform::testing::buildPath(OPCODELENS_TOOL) + " " + arguments + " 2>/dev/null";
  ToolRun run{{}, -1};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, got);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(OpcodelensTool, DisassemblesHexWithColumns) {
  ToolRun run = runTool("-a -b --origin 401000 --hex '55 8bec eb fe'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "00401000     55                       push         ebp\n"
            "00401001     8bec                     mov          ebp, esp\n"
            "00401003     ebfe                     jmp          00401003 $\n");
}

TEST(OpcodelensTool, DecodesX64AndWritesUtf8Arrows) {
  ToolRun run = runTool("--x64 --origin 140001000 --hex '48 8b 45 f8 e8 f7 ff ff ff'");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "mov          rax, [rbp-08]\n"
            "call         0000000140001000 \xE2\x86\x91\n");
}

TEST(OpcodelensTool, ReadsAFileAndNamesNothingOutsideIt) {
  std::string path = ::testing::TempDir() + "opcodelensInput.bin";
  {
    std::ofstream out(path, std::ios::binary);
    out.write("\x90\xC3", 2);
  }
  ToolRun run = runTool(path);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "nop          \nret          \n");
  std::remove(path.c_str());
}

TEST(OpcodelensTool, RejectsBadInput) {
  EXPECT_EQ(runTool("--hex '5'").exitCode, 2);
  EXPECT_EQ(runTool("--hex 'zz'").exitCode, 2);
  EXPECT_EQ(runTool("--bogus").exitCode, 2);
  EXPECT_EQ(runTool("").exitCode, 2);
  EXPECT_EQ(runTool("/nonexistent/opcodelens/input").exitCode, 2);
  EXPECT_EQ(runTool("--origin xyz --hex 90").exitCode, 2);
}

TEST(HexInput, ParsesPairsWithSpaces) {
  EXPECT_EQ(parseHexBytes("55 8B ec\n0f"), (std::vector<uint8_t>{0x55, 0x8B, 0xEC, 0x0F}));
  EXPECT_EQ(parseHexBytes(""), std::vector<uint8_t>{});
  EXPECT_FALSE(parseHexBytes("5 5"));
  EXPECT_FALSE(parseHexBytes("0g"));
  EXPECT_EQ(parseHexNumber("0x401000"), 0x401000u);
  EXPECT_EQ(parseHexNumber("ffffffffffffffff"), UINT64_MAX);
  EXPECT_FALSE(parseHexNumber("1ffffffffffffffff"));
  EXPECT_FALSE(parseHexNumber("0x"));
}

}  // namespace
}  // namespace zrk::opcodeLens

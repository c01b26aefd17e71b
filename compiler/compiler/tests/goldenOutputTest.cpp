// The zrkCompiler program's output on the example sources, byte for byte
// against the files of tests/golden: the listing (statistics lines off,
// the scratch folder written "<folder>") and the compiler logs. A change of
// the compiler's behaviour shows here as a changed line; a deliberate one
// rewrites the golden file in the same commit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/compiler/tests/childProcess.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::ChildProcess;

std::string readFile(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

struct GoldenCase {
  const char* golden;  // tests/golden/<golden>.txt
  std::vector<std::string> arguments;
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.golden; }

class GoldenOutput : public ::testing::TestWithParam<GoldenCase> {
 protected:
  // The examples of the compiler and of the parser side by side in the
  // folder, as the goldens were made.
  void SetUp() override {
    auto options = std::filesystem::copy_options::recursive;
    std::filesystem::copy(platform::testing::sourcePath("examples/compiler"), folder.path(), options);
    for (const auto& entry : std::filesystem::directory_iterator(platform::testing::sourcePath("examples/parser")))
      std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename());
  }
  std::string run(const std::vector<std::string>& arguments) {
    std::vector<std::string> environment = {"ZRK_SETTINGS_FILE=" + folder.file("settings"),
                                            "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
    ChildProcess child(arguments, environment, folder.path().string());
    return replaceAll(child.finish().first, toUtf8(path::fromHostPath(folder.path().string())), "<folder>");
  }
  static std::string golden(const std::string& name) {
    return readFile(std::filesystem::path(platform::testing::sourcePath("compiler/compiler/tests/golden")) / (name + ".txt"));
  }
  platform::testing::ScratchFolder folder;
};

TEST_P(GoldenOutput, ListingIsTheGoldenOne) {
  EXPECT_EQ(run(GetParam().arguments), golden(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    Examples, GoldenOutput,
    ::testing::Values(GoldenCase{"includesAndRecycling", {"/L:STAT-", "/L:INCLUDE", "main.zar", "second.zar"}},
                      GoldenCase{"syntaxError", {"/L:STAT-", "bad.zar"}},
                      GoldenCase{"syntaxErrorWithExcerpt", {"/L:STAT-", "/L:ERRORTEXT", "bad.zar"}},
                      GoldenCase{"warningsAsErrors", {"/L:STAT-", "/W:ASERROR", "/L:UNICODE", "main.zar", "second.zar"}},
                      GoldenCase{"parserCorpus",
                                 {"/L:STAT-", "/L:INCLUDE", "classes.zar", "implementation.zar", "interfaces.zar",
                                  "program.zar"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.golden); });

// The log keeps its first file for the whole run: the later main files'
// logs stay empty.
TEST_F(GoldenOutput, CompilerLogsAreTheGoldenOnes) {
  EXPECT_EQ(run({"/L:STAT-", "/DIAG:LOG", "/OBJ:obj", "main.zar", "bad.zar", "second.zar"}), golden("compilerLog"));
  std::string logs;
  for (const char* file : {"bad", "main", "second"})
    logs += "== " + std::string(file) + ".diaglog\n" + readFile(folder.path() / "obj" / (std::string(file) + ".diaglog"));
  EXPECT_EQ(logs, golden("compilerLog.diaglog"));
}

// The unit as the log shows it after translation: scopes in a namespace,
// a monitor interface, or-else, an if without else, a try with two
// handlers (the first innermost), a guard before its family.
TEST_F(GoldenOutput, TheUnitAfterTranslationIsTheGoldenOne) {
  std::filesystem::copy_file(
      std::filesystem::path(platform::testing::sourcePath("compiler/compiler/tests/golden")) / "translation.zar",
      folder.path() / "translation.zar");
  EXPECT_EQ(run({"/L:STAT-", "/DIAG:LOG", "translation.zar"}),
            "Compiling file 'translation.zar'\nCompilation terminated with code 0\n");
  std::string log = readFile(folder.path() / "translation.diaglog");
  size_t from = log.find("==========   Started: P03");
  size_t to = log.find("\n", log.find("==========   Ended:   P03"));
  ASSERT_NE(to, std::string::npos) << log;
  EXPECT_EQ(log.substr(from, to + 1 - from), golden("translation.diaglog"));
}

}  // namespace
}  // namespace zrk::compiler

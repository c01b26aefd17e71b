// zrkCompiler on small files with domains and constants: the whole output
// and exit code of each run, and the unit after translation as the
// compiler log shows it (tests/golden).
#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/y2eTranslator/Relations/tests/programRun.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler::testing {
namespace {

class TypesProgram : public ProgramCases {};
TEST_P(TypesProgram, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TypesProgram,
    ::testing::Values(
        ProgramCase{"a compound domain of two alternatives with an alignment",
                    "interface i\ndomains\n    d = align 4 a(integer); b(real).\nend interface i\n",
                    "t.zar(3,15) : warning c226: Unsupported alignment for not-functorless type is ignored\n", 0},
        ProgramCase{"a compound domain of one alternative with an alignment",
                    "interface i\ndomains\n    d = align 4 a(integer).\nend interface i\n", "", 0},
        ProgramCase{"anyflow in a predicate domain",
                    "interface i\ndomains\n    p = (integer X) procedure anyflow.\nend interface i\n",
                    "t.zar(3,31) : error c243: Illegal flow pattern 'anyflow'\n", 1},
        ProgramCase{"an anonymous predicate as a constant's value",
                    "interface i\nconstants\n    c = { (X) = X + 1 }.\nend interface i\n", "", 0}),
    zrk::testing::caseName<ProgramCase>);

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compound domains (the C convention for one alternative without type
// parameters, the language's own otherwise, the alignment dropped from
// two alternatives), a predicate domain's anonymous type variables,
// numeric, qualified and list types, constants with and without a type.
TEST(TypesGolden, TheUnitAfterTranslation) {
  platform::testing::ScratchFolder folder;
  std::filesystem::path golden = platform::testing::sourcePath("compiler/y2eTranslator/Types/tests/golden");
  std::filesystem::copy_file(golden / "types.zar", folder.path() / "types.zar");
  std::vector<std::string> environment = {"ZRK_SETTINGS_FILE=" + folder.file("settings"),
                                          "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
  ChildProcess child({"/L:STAT-", "/DIAG:LOG", "types.zar"}, environment, folder.path().string());
  auto [out, status] = child.finish();
  EXPECT_EQ(out,
            "Compiling file 'types.zar'\n"
            "types.zar(5,19) : warning c226: Unsupported alignment for not-functorless type is ignored\n"
            "Compilation terminated with code 0\n");
  std::string log = readFile(folder.path() / "types.diaglog");
  size_t from = log.find("==========   Started: P03");
  size_t to = log.find("\n", log.find("==========   Ended:   P03"));
  ASSERT_NE(to, std::string::npos) << log;
  EXPECT_EQ(log.substr(from, to + 1 - from), readFile(golden / "types.diaglog.txt"));
}

}  // namespace
}  // namespace zrk::compiler::testing

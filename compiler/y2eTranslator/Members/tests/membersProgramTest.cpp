// zrkCompiler on small files with declarations: the whole output and exit
// code of each run, and the unit after translation as the compiler log
// shows it (tests/golden).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "compiler/compiler/tests/childProcess.h"
#include "compiler/parser/tests/parseFixture.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler {
namespace {

using testing::ChildProcess;
using testing::exitCode;

struct ProgramCase {
  const char* what;
  const char* source;    // the file t.zar
  const char* messages;  // the listing between "Compiling file" and the closing line
  int exitCode;
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

const ProgramCase programCases[] = {
    {"language fastcall", "class c\npredicates\n    p : (integer X) language fastcall.\nend class c\n",
     "t.zar(3,21) : error c162: Unknown calling convention: 'fastcall'\n", 1},
    {"a flow pattern of one flow for two arguments",
     "class c\npredicates\n    p : (integer X, integer Y) procedure (i).\nend class c\n",
     "t.zar(3,42) : error c257: The flow pattern '(i)' has a wrong number of arguments\n", 1},
    {"flow letter x", "class c\npredicates\n    p : (integer X) procedure (x).\nend class c\n",
     "t.zar(3,32) : error c243: Illegal flow pattern 'x'\n", 1},
    {"anyflow in a class declaration", "class c\npredicates\n    p : (integer X) procedure anyflow.\nend class c\n",
     "t.zar(3,31) : error c243: Illegal flow pattern 'anyflow'\n", 1},
    {"anyflow in an implementation",
     "implement c\npredicates\n    p : (integer X) procedure anyflow.\nend implement c\n", "", 0},
    {"an input attribute on an argument declared output",
     "implement c\npredicates\n    p : (integer X [in]) procedure (o).\nend implement c\n",
     "t.zar(3,21) : warning c191: Unsupported or unexpected attribute: 'in'\n"
     "        t.zar(3,37) : See also\n",
     0},
    {"a single fact without arguments", "implement c\nfacts\n    f : () single.\nend implement c\n",
     "t.zar(3,5) : warning c288: The single fact 'f' does not have arguments\n", 0},
    {"a constructor declared as a function", "class c : i\nconstructors\n    new : () -> c.\nend class c\n",
     "t.zar(3,5) : error c239: The constructor 'c::new/0' cannot be declared as a function, since it already "
     "returns an object\n",
     1},
    {"a property with flow pattern (i,o)", "interface i\nproperties\n    p : integer (i,o).\nend interface i\n",
     "t.zar(3,17) : error c161: Syntax error: 'only flow pattern (i) or (o)' is expected\n", 1},
};

std::vector<std::string> environment(const platform::testing::ScratchFolder& folder) {
  return {"ZRK_SETTINGS_FILE=" + folder.file("settings"), "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
}

class MembersProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  platform::testing::ScratchFolder folder;
};

TEST_P(MembersProgram, WholeOutputAndExitCode) {
  std::ofstream(folder.file("t.zar"), std::ios::binary) << GetParam().source;
  ChildProcess child({"/L:STAT-", "t.zar"}, environment(folder), folder.path().string());
  auto [out, status] = child.finish();
  EXPECT_EQ(out, std::string("Compiling file 't.zar'\n") + GetParam().messages + "Compilation terminated with code " +
                     std::to_string(GetParam().exitCode) + "\n");
  EXPECT_EQ(exitCode(status), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, MembersProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two flow patterns make two predicates, a property without flows its
// input member first, the facts sections without a name the default
// databases (the object one first, the class one with the facts of both
// class sections in order), a named section its database and constant.
TEST(MembersGolden, TheUnitAfterTranslation) {
  platform::testing::ScratchFolder folder;
  std::filesystem::path golden = platform::testing::sourcePath("compiler/y2eTranslator/Members/tests/golden");
  std::filesystem::copy_file(golden / "members.zar", folder.path() / "members.zar");
  ChildProcess child({"/L:STAT-", "/DIAG:LOG", "members.zar"}, environment(folder), folder.path().string());
  auto [out, status] = child.finish();
  EXPECT_EQ(out, "Compiling file 'members.zar'\nCompilation terminated with code 0\n");
  std::string log = readFile(folder.path() / "members.diaglog");
  size_t from = log.find("==========   Started: P03");
  size_t to = log.find("\n", log.find("==========   Ended:   P03"));
  ASSERT_NE(to, std::string::npos) << log;
  EXPECT_EQ(log.substr(from, to + 1 - from), readFile(golden / "members.diaglog.txt"));
}

}  // namespace
}  // namespace zrk::compiler

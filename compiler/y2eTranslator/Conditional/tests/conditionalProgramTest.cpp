// zrkCompiler on small files with conditional code and binary inclusions:
// the whole output and the exit code of each run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "compiler/parser/tests/parseFixture.h"
#include "foundation/path.h"
#include "foundation/ustring.h"
#include "platform/tests/peerTools.h"
#include "platform/tests/scratchFolder.h"
#include "platform/tests/treePaths.h"

namespace zrk::compiler {
namespace {

struct ProgramCase {
  const char* what;
  const char* source;    // the file t.zar
  const char* messages;  // the listing between "Compiling file" and the closing line
  int exitCode;
  const char* option = nullptr;   // one more option before the file
  const char* include = nullptr;  // the file inc.ph, when the case has one
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

const ProgramCase programCases[] = {
    {"platform_bits on x86", "#if platform_bits = 64 #then #error \"64\" #else #message \"32\" #endif\n",
     "t.zar(1,57) : information c062: #message \"32\"\n", 0, "/MACHINE:X86"},
    {"platform_bits on x64", "#if platform_bits = 64 #then #error \"64\" #else #message \"32\" #endif\n",
     "t.zar(1,37) : error c080: #error \"64\"\n", 1, "/MACHINE:X64"},
    {"division by zero in a condition", "#if 1 div 0 = 0 #then #endif\n",
     "t.zar(1,5) : error c225: Division by zero\n"
     "t.zar(1,5) : error c514: The operator 'div' cannot be applied to '1' and '0'\n",
     1},
    {"an overflow in a condition, then the next block",
     "#if 18446744073709551615 + 1 = 0 #then #endif\n#if toboolean(1 = 1) = true #then #message \"t\" #endif\n",
     "t.zar(1,5) : error c302: Numeric overflow for the value '+(18446744073709551615, 1)'\n"
     "t.zar(2,44) : information c062: #message \"t\"\n",
     1},
    {"a condition with a value", "#if 5 #then #message \"then\" #else #message \"else\" #endif\n",
     "t.zar(1,5) : error c503: Expression is used where a formula is expected\n", 1},
    {"an undeclared name once every other block is done",
     "#if nowhere = 1 #then #message \"x\" #endif\n#if 1 = 1 #then #message \"y\" #endif\n",
     "t.zar(2,26) : information c062: #message \"y\"\n"
     "t.zar(1,5) : error c229: Undeclared identifier 'nowhere/0->'\n",
     1},
    {"a scope exported earlier",
     "#export a\n#if #export a #then #message \"exported\" #else #message \"not\" #endif\nclass a\nend class a\n",
     "t.zar(2,30) : information c062: #message \"exported\"\n", 0},
    {"a scope not exported", "#if #export a, b #then #message \"exported\" #else #message \"not\" #endif\n",
     "t.zar(1,59) : information c062: #message \"not\"\n", 0},
    // The directive exports n\a; the condition's a keeps the root.
    {"#export in a namespace",
     "namespace n\n#export a\n#if #export a #then #message \"exported\" #else #message \"not\" #endif\n"
     "class a\nend class a\n",
     "t.zar(3,56) : information c062: #message \"not\"\n", 0},
    {"a block met in a branch goes before the waiting ones",
     "#if 1 = 1 #then\n#if 2 = 2 #then #message \"inner\" #endif\n#endif\n"
     "#if 3 = 3 #then #message \"second\" #endif\n",
     "t.zar(2,26) : information c062: #message \"inner\"\n"
     "t.zar(4,26) : information c062: #message \"second\"\n",
     0},
    {"an include of a branch is compiled before the next block",
     "#if 1 = 1 #then #include \"inc.ph\" #endif\n#if 2 = 2 #then #message \"after\" #endif\n",
     "inc.ph(1,10) : information c062: #message \"included\"\n"
     "t.zar(2,26) : information c062: #message \"after\"\n",
     0, nullptr, "#message \"included\"\n"},
    {"a true block in a class adds its sections after the others",
     "implement c\nclauses\n    p(1).\n    q(1).\n#if 1 = 1 #then\nclauses\n    p(2).\n#message \"in c\"\n"
     "#else\nclauses\n    p(3).\n#endif\nend implement c\n",
     "t.zar(7,5) : error c248: The clauses of the predicate 'p/1' are not grouped together\n"
     "        t.zar(3,5) : See also\n"
     "t.zar(8,10) : information c062: #message \"in c\"\n",
     1},
    {"reserved names on x86",
     "#if sizeofdomain(integer) = 4 and sizebitsof(integer) = 32 and sizeofdomain(pointer) = 4 and "
     "sizebitsof(pointer) = 32 and maxdigits(real) = 16 #then #message \"x86\" #endif\n",
     "t.zar(1,159) : information c062: #message \"x86\"\n", 0, "/MACHINE:X86"},
    {"reserved names on x64",
     "#if sizeofdomain(integer) = 4 and sizebitsof(integer) = 32 and sizeofdomain(pointer) = 8 and "
     "sizebitsof(pointer) = 64 and maxdigits(real) = 16 #then #message \"x64\" #endif\n",
     "t.zar(1,159) : information c062: #message \"x64\"\n", 0, "/MACHINE:X64"},
    {"class_name in door", "class c\n#if class_name() = \"c\" #then\n#message \"in c\"\n#endif\nend class c\n",
     "t.zar(3,10) : information c062: #message \"in c\"\n", 0},
    {"the first block needs a constant of the second",
     "#if c::k = 1 #then #message \"first\" #endif\n#if 2 = 2 #then\nclass c\nconstants\n    k : integer = 1.\n"
     "end class c\n#message \"second\"\n#endif\n",
     "t.zar(7,10) : information c062: #message \"second\"\n"
     "t.zar(1,29) : information c062: #message \"first\"\n",
     0},
    {"blocks of two classes, each naming a constant of the other's block",
     "class a\nconstants\n    k : integer = 1.\n#if b::m = 2 #then\n#message \"first\"\n#endif\nend class a\n"
     "class b\n#if a::k = 1 #then\nconstants\n    m : integer = 2.\n#message \"second\"\n#endif\nend class b\n",
     "t.zar(12,10) : information c062: #message \"second\"\n"
     "t.zar(5,10) : information c062: #message \"first\"\n",
     0},
    {"scopes never found", "#if c::k = 1 #then #endif\n#if nowhere::k = 1 #then #endif\n",
     "t.zar(1,5) : error c218: Unknown class/interface 'c'\n"
     "t.zar(2,5) : error c218: Unknown class/interface 'nowhere'\n",
     1},
    {"the bounds of a ranged domain",
     "class c\ndomains\n    d = integer [-5..7].\n#if lowerbound(d) = -5 and upperbound(d) = 7 #then\n"
     "#message \"bounds\"\n#endif\nend class c\n",
     "t.zar(5,10) : information c062: #message \"bounds\"\n", 0},
    {"a missing binary inclusion", "goal\n    X = #bininclude(\"none.bin\").\n",
     "t.zar(2,21) : error c100: The file 'none.bin' is not found\n", 1},
};

class ConditionalProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  // zrkCompiler on t.zar in the folder: its whole output and exit code.
  std::pair<std::string, int> compile(const char* option) {
    std::string command = "cd '" + folder.path().string() + "' && ZRK_SETTINGS_FILE='" + folder.file("settings") +
                          "' ZRK_LOCK_DIR='" + folder.path().string() + "' NO_COLOR=1 ";
#ifdef ZRK_PROGRAM_EMULATOR
    command += std::string(ZRK_PROGRAM_EMULATOR) + " ";
#endif
    command += "'" + platform::testing::buildPath(ZRK_COMPILER_PROGRAM) + "' /L:STAT- ";
    if (option) command += std::string(option) + " ";
    zrk::testing::CommandResult result = zrk::testing::runCommand(command + "t.zar");
    return {result.out, result.exitCode};
  }
  static std::string listing(const std::string& messages, int code) {
    return "Compiling file 't.zar'\n" + messages + "Compilation terminated with code " + std::to_string(code) + "\n";
  }

  platform::testing::ScratchFolder folder;
};

TEST_P(ConditionalProgram, WholeOutputAndExitCode) {
  std::ofstream(folder.file("t.zar"), std::ios::binary) << GetParam().source;
  if (GetParam().include) std::ofstream(folder.file("inc.ph"), std::ios::binary) << GetParam().include;
  auto [out, code] = compile(GetParam().option);
  EXPECT_EQ(out, listing(GetParam().messages, GetParam().exitCode));
  EXPECT_EQ(code, GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConditionalProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

// A file past the largest binary (a sparse file: no disk is used) is
// refused before it is read.
TEST_F(ConditionalProgram, ABinaryInclusionTooBig) {
  std::ofstream(folder.file("big.bin"), std::ios::binary).close();
  std::filesystem::resize_file(folder.file("big.bin"), 2147483642);
  std::ofstream(folder.file("t.zar"), std::ios::binary) << "goal\n    X = #bininclude(\"big.bin\").\n";
  auto [out, code] = compile(nullptr);
  std::string fullName = toUtf8(path::fromHostPath(folder.file("big.bin")));
  EXPECT_EQ(out, listing("t.zar(2,21) : error c025: Error during the file operation. File name: '" + fullName +
                             "'. Operation: 'Load binary'. System message: File is too big to be converted into the "
                             "binary or string\n",
                         1));
  EXPECT_EQ(code, 1);
}

// Unnamed class facts in a chosen branch of an implementation that has
// some already: the branch's functors join the one default class
// database, which is not declared a second time.
TEST_F(ConditionalProgram, ClassFactsOfABranchJoinTheDefaultDatabase) {
  std::ofstream(folder.file("t.zar"), std::ios::binary)
      << "class c\nend class c\n\nimplement c\nclass facts\n    f : (integer X).\n#if 1 = 1 #then\n"
         "class facts\n    g : (integer X).\n#endif\nend implement c\n";
  auto [out, code] = compile("/DIAG:LOG");
  EXPECT_EQ(out, listing("", 0));
  std::ifstream in(folder.file("t.diaglog"), std::ios::binary);
  std::string log{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  size_t from = log.find("Started: P03"), to = log.find("Ended:   P03");
  ASSERT_LT(from, to) << log;
  std::string unit = log.substr(from, to - from);
  EXPECT_EQ(unit.find("c@classDB ="), unit.rfind("c@classDB =")) << unit;
  EXPECT_NE(unit.find("\n    c@classDB = g(integer X);f(integer X).\n"), std::string::npos) << unit;
}

}  // namespace
}  // namespace zrk::compiler

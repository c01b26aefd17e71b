// zrkCompiler on small files whose syntax trees phase 2 rejects, or whose
// translation (phase 3) reports: the whole output and the exit code of
// each run.
#include <gtest/gtest.h>

#include <fstream>

#include "compiler/compiler/tests/childProcess.h"
#include "compiler/parser/tests/parseFixture.h"
#include "platform/tests/scratchFolder.h"

namespace zrk::compiler {
namespace {

using testing::ChildProcess;
using testing::exitCode;

struct ProgramCase {
  const char* what;
  const char* source;    // the file t.zar
  const char* messages;  // the listing between "Compiling file" and the closing line
  int exitCode;
  const char* include = nullptr;  // the file inc.ph, when the case has one
  const char* option = nullptr;   // one more option before the file
};
void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.what; }

const ProgramCase programCases[] = {
    {"facts in an interface", "interface a\nfacts\n    f : ().\nend interface a\n",
     "t.zar(2,1) : error c154: The section 'facts' is not allowed here\n", 1},
    {"other closing name", "class a\nend class b\n",
     "t.zar(2,11) : error c159: The closing name 'b' differs from the opening name: 'a'\n"
     "        t.zar(1,7) : See also\n",
     1},
    {"interface closed as a class", "interface a\nend class a\n",
     "t.zar(2,5) : error c161: Syntax error: 'interface' is expected\n"
     "        t.zar(1,1) : See also\n",
     1},
    {"interface object", "interface object\nend interface object\n",
     "t.zar(1,11) : error c169: The name 'object' is reserved for a built-in interface\n", 1},
    {"resolution arity 4294967295", "implement a\nresolve\n    p/4294967295 externally\nend implement a\n",
     "t.zar(3,6) : error c167: An arity must be represented as a decimal number in range [0..4294967295]\n", 1},
    // Phase 2 accepts it; a translated resolution holds at most 2147483647.
    {"resolution arity 4294967294", "implement a\nresolve\n    p/4294967294 externally\nend implement a\n",
     "t.zar(3,6) : error c167: An arity must be represented as a decimal number in range [0..2147483647]\n", 1},
    {"properties from a function of arity 1", "interface a\nproperties from b\n    p/1->\nend interface a\n",
     "t.zar(3,6) : error c167: An arity must be represented as a decimal number in range [0..0]\n", 1},
    {"goal without a body", "goal.\n", "t.zar(1,1) : error c172: Empty Goal clause is not allowed\n", 1},
    // The grammar admits no include inside a scope: the parser reports it.
    {"include inside a scope", "class a\n#include \"x.ph\"\nend class a\n", "t.zar(2,1) : error c150: Syntax error\n",
     1},
    {"predicate domain with three flow patterns",
     "interface a\ndomains\n    d = (integer X) procedure (i) (o) (i).\nend interface a\n",
     "t.zar(3,35) : error c150: Syntax error\n", 1},
    {"link name with two flow patterns",
     "class a\npredicates\n    p : (integer X) procedure (i) (o) language c as k.\nend class a\n",
     "t.zar(3,53) : error c166: A link name cannot be defined for several flow patterns\n", 1},
    {"domain with no type expression", "interface a\ndomains\n    d = .\nend interface a\n",
     "t.zar(3,5) : error c161: Syntax error: 'Type Expression' is expected\n", 1},
    {"every finding of the file in source order",
     "class c : i\nclass facts\n    f : ().\nconstructors\n    new : () language c.\nend class d\n",
     "t.zar(6,11) : error c159: The closing name 'd' differs from the opening name: 'c'\n"
     "        t.zar(1,7) : See also\n"
     "t.zar(2,1) : error c154: The section 'facts' is not allowed here\n"
     "t.zar(2,1) : error c163: The section qualifier 'class' is not allowed here\n"
     "        t.zar(1,1) : See also\n"
     "t.zar(5,14) : error c164: Predicate mode and calling convention are not allowed in the constructor declaration "
     "(it is assumed to be a procedure with zarnik calling convention)\n",
     1},
    {"a clean file",
     "interface a\npredicates\n    p : (integer X) procedure (i).\nend interface a\n"
     "class b : a\nend class b\nimplement b\nclauses\n    p(_).\nend implement b\n",
     "", 0},
    // Translation.
    {"two goal sections", "goal\n    p(1).\ngoal\n    q.\n",
     "t.zar(3,1) : error c151: More than one Goal section\n"
     "        t.zar(1,1) : See also\n",
     1},
    {"a goal in an included file after one in the main file", "#include \"inc.ph\"\ngoal\n    succeed.\n",
     "inc.ph(1,1) : error c151: More than one Goal section\n"
     "        t.zar(2,1) : See also\n",
     1, "goal\n    succeed.\n"},
    {"interface integer", "interface integer\nend interface integer\n",
     "t.zar(1,11) : error c299: The built-in domain 'integer' cannot be used as an interface name\n", 1},
    {"two interfaces of one name in a namespace",
     "namespace a\\b\ninterface i\nend interface i\ninterface i\nend interface i\n",
     "t.zar(4,11) : error c221: Several classes, interfaces and/or namespaces have the same name 'a\\b\\i'\n"
     "        t.zar(2,11) : See also\n",
     1},
    {"a class and its implementation share the name",
     "class c\nend class c\nimplement c\nend implement c\n", "", 0},
    {"#error", "#error \"x\"\n", "t.zar(1,8) : error c080: #error \"x\"\n", 1},
    {"#error inside a scope", "implement c\n#error \"in c\"\nend implement c\n",
     "t.zar(2,8) : error c080: #error \"in c\"\n", 1},
    {"#message", "#message \"hi\"\n", "t.zar(1,10) : information c062: #message \"hi\"\n", 0},
    {"#options in the main file", "#options \"/w:3\"\n", "", 0},
    {"#options in an included file", "#include \"inc.ph\"\n",
     "inc.ph(1,1) : warning c156: The 'directive #options' is ignored here\n", 0, "#options \"/w:3\"\n"},
    {"clauses of a predicate apart", "implement c\nclauses\n    p(1).\n    q(1).\n    p(3).\nend implement c\n",
     "t.zar(5,5) : error c248: The clauses of the predicate 'p/1' are not grouped together\n"
     "        t.zar(3,5) : See also\n",
     1},
    {"a nullary head without parentheses", "implement c\nclauses\n    p :- succeed.\nend implement c\n",
     "t.zar(3,5) : error c535: Missed obligatory parentheses when using the nullary function or in the head of the "
     "nullary predicate (fact) 'p'\n",
     1},
    {"a binary literal byte out of range", "goal\n    X = $[1, 256].\n",
     "t.zar(2,14) : error c224: The value 256 is out of the range [ 0 .. 255 ] for the domain '$byte'\n", 1},
    {"a 23-digit integer", "goal\n    X = 12345678901234567890123.\n",
     "t.zar(2,9) : error c302: Numeric overflow for the value '12345678901234567890123'\n", 1},
    {"a real of 17 digits", "goal\n    X = 1.2345678901234567.\n",
     "t.zar(2,9) : warning c300: Too many significant digits (17). It is truncated to maximal supported (16)\n", 0},
    {"finally/2", "goal\n    finally(succeed, fail).\n",
     "t.zar(2,5) : warning c303: Deprecated built-in predicate 'finally/2': use 'try-finally' construction instead\n",
     0},
    {"try without a handler", "goal\n    try succeed end try.\n", "t.zar(2,17) : error c150: Syntax error\n", 1},
    {"a guard declaration last in its section", "implement c\nclauses\n    e guard g.\nend implement c\n",
     "t.zar(3,5) : error c180: Unexpected guard declaration 'e' (it should be placed immediately before the monitor "
     "entry clause(s))\n",
     1},
    {"#requires with the requires listing",
     "#requires @\"a.pack\" #orrequires \"b.pack\"\nclass c\nend class c\nimplement c\n#requires \"in.pack\"\n"
     "end implement c\n",
     "t.zar(1,11) : information c060: #requires \"a.pack\"\n"
     "t.zar(1,33) : information c061: #orrequires \"b.pack\"\n"
     "t.zar(5,11) : information c060: #requires \"in.pack\"\n",
     0, nullptr, "/L:REQUIRES"},
    {"#requires without the requires listing", "#requires \"a.pack\"\n", "", 0},
};

class SyntaxTreeCheckProgram : public ::testing::TestWithParam<ProgramCase> {
 protected:
  platform::testing::ScratchFolder folder;
};

TEST_P(SyntaxTreeCheckProgram, WholeOutputAndExitCode) {
  std::ofstream(folder.file("t.zar"), std::ios::binary) << GetParam().source;
  if (GetParam().include) std::ofstream(folder.file("inc.ph"), std::ios::binary) << GetParam().include;
  std::vector<std::string> environment = {"ZRK_SETTINGS_FILE=" + folder.file("settings"),
                                          "ZRK_LOCK_DIR=" + folder.path().string(), "NO_COLOR=1"};
  std::vector<std::string> arguments = {"/L:STAT-", "t.zar"};
  if (GetParam().option) arguments.insert(arguments.begin() + 1, GetParam().option);
  ChildProcess child(arguments, environment, folder.path().string());
  auto [out, status] = child.finish();
  EXPECT_EQ(out, std::string("Compiling file 't.zar'\n") + GetParam().messages + "Compilation terminated with code " +
                     std::to_string(GetParam().exitCode) + "\n");
  EXPECT_EQ(exitCode(status), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, SyntaxTreeCheckProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler

// zrkCompiler on small files with declarations: the whole output and exit
// code of each run, and the unit after translation as the compiler log
// shows it (tests/golden).

#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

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
     "class c\nend class c\nimplement c\nclass predicates\n    p : (integer X) procedure anyflow.\nend implement c\n", "", 0},
    {"an input attribute on an argument declared output",
     "class c\nend class c\nimplement c\nclass predicates\n    p : (integer X [in]) procedure (o).\nend implement c\n",
     "t.zar(5,21) : warning c191: Unsupported or unexpected attribute: 'in'\n"
     "        t.zar(5,37) : See also\n",
     0},
    {"a single fact without arguments",
     "class c\nend class c\nimplement c\nclass facts\n    f : () single.\nend implement c\n",
     "t.zar(5,5) : warning c288: The single fact 'f' does not have arguments\n", 0},
    {"a constructor declared as a function", "class c : i\nconstructors\n    new : () -> c.\nend class c\n",
     "t.zar(3,5) : error c239: The constructor 'c::new/0' cannot be declared as a function, since it already "
     "returns an object\n",
     1},
    {"a property with flow pattern (i,o)", "interface i\nproperties\n    p : integer (i,o).\nend interface i\n",
     "t.zar(3,17) : error c161: Syntax error: 'only flow pattern (i) or (o)' is expected\n", 1},
};

class MembersProgram : public ProgramCases {};
TEST_P(MembersProgram, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(Cases, MembersProgram, ::testing::ValuesIn(programCases),
                         zrk::testing::caseName<ProgramCase>);

// A correct file of every member kind, which translates without a
// message: two flow patterns make two predicates, so do two modes; list
// and ellipsis flows, apicall, anyflow in an implementation; a property
// without flows its input member first; the facts sections without a name
// the default databases (the object one first, the class one with the
// facts of both class sections in order), a named section its database
// and constant.
TEST(MembersGolden, TheUnitAfterTranslation) {
  expectGoldenUnit("compiler/y2eTranslator/Members/tests/golden", "members", "");
}

}  // namespace
}  // namespace zrk::compiler::testing

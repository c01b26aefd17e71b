// zrkCompiler on small programs with faulty fact clauses: the whole output
// and exit code of each run. The initialisers are built all the same.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

class FactReports : public ProgramCases {};
TEST_P(FactReports, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FactReports,
    ::testing::Values(
        ProgramCase{"three clauses of a determ fact: one report, at the second",
                    "class c\nend class c\n\nimplement c\nclass facts\n    current : (integer X) determ.\n"
                    "    many : (integer X) nondeterm.\nclauses\n    current(1).\n    current(2).\n    current(3).\n"
                    "    many(1).\n    many(2).\nend implement c\n",
                    "t.zar(10,5) : error c268: The single or deterministic fact 'c::current/1' cannot have more "
                    "than one clause\n",
                    1},
        ProgramCase{"a fact clause with a body",
                    "class c\nend class c\n\nimplement c\nclass facts\n    item : (integer X) nondeterm.\nclauses\n"
                    "    item(X) :-\n        X = 1.\nend implement c\n",
                    "t.zar(8,5) : error c267: The fact 'c::item/1' cannot have a clause body\n", 1}),
    zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler::testing

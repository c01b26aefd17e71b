// zrkCompiler on small programs whose clauses cannot be linked or cannot be
// had: the whole output and exit code of each run.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

class ClauseReports : public ProgramCases {};
TEST_P(ClauseReports, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ClauseReports,
    ::testing::Values(
        ProgramCase{"clauses nothing declares, in the four forms of their kind and arity",
                    "class c\nend class c\n\nimplement c\nclauses\n    one(_).\n    two(_, _).\n    get() = 1.\n"
                    "    fun(_) = 1.\nend implement c\n",
                    "t.zar(6,5) : error c283: Undeclared predicate, property or fact 'one/1'\n"
                    "t.zar(7,5) : error c283: Undeclared predicate or fact 'two/2'\n"
                    "t.zar(8,5) : error c283: Undeclared predicate or property 'get/0->'\n"
                    "t.zar(9,5) : error c283: Undeclared predicate 'fun/1->'\n",
                    1},
        ProgramCase{"a clause for a fact variable",
                    "class c\nend class c\n\nimplement c\nclass facts\n    counter : integer := 0.\nclauses\n"
                    "    counter(1).\nend implement c\n",
                    "t.zar(8,5) : error c269: The fact variable 'counter/1' cannot have clause(s)\n"
                    "        t.zar(6,5) : See also\n",
                    1},
        ProgramCase{"clauses for predicates that cannot have them; a variadic zarnik predicate may",
                    "class c\npredicates\n    api : () language apicall.\n    variadic : (integer X, ...) language c.\n"
                    "    free : (integer X, ...).\nend class c\n\nimplement c\nclauses\n    api().\n"
                    "    variadic(_, ...).\n    free(_, ...).\nend implement c\n",
                    "t.zar(3,5) : error c265: The predicate or constructor 'c::api/0' cannot have clause(s)\n"
                    "        t.zar(10,5) : See also\n"
                    "t.zar(4,5) : error c265: The predicate or constructor 'c::variadic/1...' cannot have clause(s)\n"
                    "        t.zar(11,5) : See also\n",
                    1},
        ProgramCase{"clauses for externally resolved predicates",
                    "class c\npredicates\n    ext : ().\n    api : () language apicall.\n"
                    "    apiFrom : () language apicall.\nend class c\n\nimplement c\n    resolve\n"
                    "        ext externally,\n        api externally,\n        apiFrom externally from \"lib.dll\"\n"
                    "clauses\n    ext().\n    api().\n    apiFrom().\nend implement c\n",
                    "t.zar(3,5) : error c266: The externally resolved predicate 'c::ext/0' has clauses in the "
                    "class 'c'\n"
                    "        t.zar(14,5) : See also\n"
                    "t.zar(11,9) : error c292: Illegal resolution for the predicate 'c::api/0'\n"
                    "        t.zar(4,5) : See also\n"
                    "t.zar(4,5) : error c265: The predicate or constructor 'c::api/0' cannot have clause(s)\n"
                    "        t.zar(15,5) : See also\n"
                    "t.zar(5,5) : error c265: The predicate or constructor 'c::apiFrom/0' cannot have clause(s)\n"
                    "        t.zar(16,5) : See also\n",
                    1}),
    zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler::testing

// zrkCompiler on small files whose messages name members of scopes: the
// member texts carry the scope's namespace path (the root namespace left
// out) and its type parameters.

#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

class TextsProgram : public ProgramCases {};
TEST_P(TextsProgram, WholeOutputAndExitCode) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TextsProgram,
    ::testing::Values(
        ProgramCase{"a reserved name in a class",
                    "class c\npredicates\n    upperBound : (integer X).\nend class c\n",
                    "t.zar(3,5) : error c274: The name 'c::upperBound/1' is reserved\n", 1},
        ProgramCase{"a reserved name in a generic interface of a namespace",
                    "namespace ns\\sub\n\ninterface i{@T}\npredicates\n    upperBound : (@T X).\nend interface i\n",
                    "t.zar(5,5) : error c274: The name 'ns\\sub\\i{@T}::upperBound/1' is reserved\n", 1},
        ProgramCase{"a flow's functor not of the domain, in the root namespace",
                    "namespace \\\ninterface j{@A, @B}\ndomains\n    e = h(@A X); k(@B Y).\n"
                    "    d = (e X) procedure (g(i,o)).\nend interface j\n",
                    "t.zar(5,26) : error c244: The functor 'g/2->' does not belong to the domain 'j{@A,@B}::e'\n", 1}),
    zrk::testing::caseName<ProgramCase>);

}  // namespace
}  // namespace zrk::compiler::testing

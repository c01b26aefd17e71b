// zrkCompiler on small files with domains and constants: the whole output
// and exit code of each run, and the unit after translation as the
// compiler log shows it (tests/golden).

#include "compiler/y2eTranslator/tests/programRun.h"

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

// Compound domains (the C convention for one alternative without type
// parameters, the language's own otherwise, the alignment dropped from
// two alternatives), a predicate domain's anonymous type variables,
// numeric, qualified and list types, constants with and without a type.
TEST(TypesGolden, TheUnitAfterTranslation) {
  expectGoldenUnit("compiler/y2eTranslator/Types/tests/golden", "types",
                   "types.zar(5,19) : warning c226: Unsupported alignment for not-functorless type is ignored\n");
}

}  // namespace
}  // namespace zrk::compiler::testing

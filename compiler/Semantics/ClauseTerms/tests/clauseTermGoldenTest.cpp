// The unit after semantic analysis as the compiler log prints it, for a
// program whose clauses use if-then-else values, reserved terms and a
// run-time type operator, against golden/clauseTerms.diaglog.txt.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

TEST(ClauseTermGolden, TheUnitAfterBothPasses) {
  expectGoldenUnit("compiler/Semantics/ClauseTerms/tests/golden", "clauseTerms", "", "P04");
}

}  // namespace
}  // namespace zrk::compiler::testing

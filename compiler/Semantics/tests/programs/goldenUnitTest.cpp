// The unit after semantic analysis as the compiler log prints it, for a
// program the phase passes silently: the two sections of phase 4 (the
// declaration pass, then the implementation pass) against
// golden/linked.diaglog.txt.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

TEST(SemanticGolden, TheUnitAfterBothPasses) {
  expectGoldenUnit("compiler/Semantics/tests/programs/golden", "linked", "", "P04");
}

}  // namespace
}  // namespace zrk::compiler::testing

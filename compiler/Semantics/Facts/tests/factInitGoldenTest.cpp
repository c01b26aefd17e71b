// The fact initialisers of whole programs after semantic analysis, as the
// compiler log prints the unit (golden/): 128 initialisations in the
// initialiser's own body; 129 in two numbered assistant predicates that it
// calls in order, constant data first, computed values next, the facts
// given by clauses last. Both compile without a message.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

TEST(FactInitGolden, OneChunkOf128) {
  expectGoldenUnit("compiler/Semantics/Facts/tests/golden", "init128", "", "P04");
}

TEST(FactInitGolden, TwoAssistantsFor129) {
  expectGoldenUnit("compiler/Semantics/Facts/tests/golden", "init129", "", "P04");
}

}  // namespace
}  // namespace zrk::compiler::testing

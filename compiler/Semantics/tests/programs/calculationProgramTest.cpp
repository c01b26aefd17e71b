// zrkCompiler on small programs whose constants and domains the phase
// calculates: the whole output and the exit code of each, and the unit
// after phase 4 with the calculated values (golden/calculated).
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

// A class declaring the members, so that each source is valid but for
// its one fault.
#define CLASS(members) "class c\n" members "end class c\n"

const ProgramCase calculationCases[] = {
    {"a constant defined through itself",
     CLASS("constants\n    d = d + 1.\n"),
     "t.zar(3,5) : error c211: Recursive declaration 'd'\n", 1},
    {"a division by zero",
     CLASS("constants\n    c = 10 div 0.\n"),
     "", 1},
    {"an overflow",
     CLASS("constants\n    x = -9223372036854775808 - 1.\n"),
     "", 1},
    {"a value out of its domain's range, and one written as an unchecked conversion",
     CLASS("domains\n    byte8 = unsigned bitsize 8.\nconstants\n    b : byte8 = 300.\n"
           "    w : byte8 = uncheckedConvert(byte8, 300).\n"),
     "", 1},
    {"a range the size cannot hold",
     CLASS("domains\n    d = [0..256] bitsize 8.\n"),
     "t.zar(3,5) : error c210: A domain with range [0..256] cannot be represented with BITSIZE=8\n", 1},
    {"a lower bound above the upper one",
     CLASS("domains\n    d = integer [10..1].\n"),
     "t.zar(3,18) : error c201: The lower boundary (10) is greater than the upper one (1)\n", 1},
    {"a size past 64 bits",
     CLASS("domains\n    d = bitsize 65.\n"),
     "", 1},
    {"too many digits",
     CLASS("domains\n    r = digits 20.\n"),
     "", 0},
    {"no digits",
     CLASS("domains\n    r = digits 0.\n"),
     "", 1},
    {"a child range outside its parent's",
     CLASS("domains\n    p = integer [0..100].\n    q = p [50..200].\n"),
     "", 1},
    {"an integral parent of a real domain",
     CLASS("domains\n    i = integer [0..100].\n    r = i digits 10.\n"),
     "", 1},
    {"more digits than the parent",
     CLASS("domains\n    p = digits 10.\n    q = p digits 15.\n"),
     "", 1},
    {"two integral domains each the parent of the other",
     CLASS("domains\n    d1 = d2 [0..10].\n    d2 = d1 [0..10].\n"),
     "", 1},
    // Each analysed once: a constant asks for a domain the domain pass
    // meets again, a domain bound names a constant the constants pass
    // calculated, a cycle runs through the evaluator.
    {"a domain calculated on demand reports once",
     CLASS("constants\n    k = upperbound(d).\ndomains\n    d = integer [10..1].\n"),
     "", 1},
    {"a constant calculated before its domain reports once",
     CLASS("domains\n    d = integer [0..k].\nconstants\n    k = 10 div 0.\n"),
     "", 1},
    {"a cycle through the evaluator reports once",
     CLASS("constants\n    k = upperbound(d).\ndomains\n    d = integer [0..k].\n"),
     "", 1},
};

class CalculationPrograms : public ProgramCases {};

TEST_P(CalculationPrograms, WholeOutput) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(Calculations, CalculationPrograms, ::testing::ValuesIn(calculationCases));

TEST(CalculationGolden, TheUnitWithCalculatedValues) {
  expectGoldenUnit("compiler/Semantics/tests/programs/golden", "calculated", "", "P04");
}

}  // namespace
}  // namespace zrk::compiler::testing

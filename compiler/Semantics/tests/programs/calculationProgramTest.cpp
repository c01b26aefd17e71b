// zrkCompiler on small programs whose constants and domains the phase
// calculates: the whole output and the exit code of each, and the unit
// after phase 4 with the calculated values and the domains rewritten with
// their bounds and sizes (golden/calculated: `sum = 1 + 2 * 3` keeps its
// value 7). The calculation's own cases (recursion through the evaluator,
// reports made once when the evaluator asks first) are tested on linked
// terms in ../calculationTest.cpp.
#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

// A class declaring the members, so that each source is valid but for
// its one fault.
#define CLASS(members) "class c\n" members "end class c\n"

const ProgramCase calculationCases[] = {
    // An unchecked conversion says the value is meant to wrap.
    {"a value out of its domain's range",
     CLASS("domains\n    byte8 = unsigned bitsize 8.\nconstants\n    b : byte8 = 300.\n"
           "    w : byte8 = uncheckedConvert(byte8, 300).\n"),
     "t.zar(5,17) : error c224: The value 300 is out of the range [ 0 .. 255 ] for the domain 'c::byte8'\n"
     "        t.zar(3,5) : See also\n",
     1},
    {"a range the size cannot hold", CLASS("domains\n    d = [0..256] bitsize 8.\n"),
     "t.zar(3,5) : error c210: A domain with range [0..256] cannot be represented with BITSIZE=8\n", 1},
    {"a lower bound above the upper one", CLASS("domains\n    d = integer [10..1].\n"),
     "t.zar(3,18) : error c201: The lower boundary (10) is greater than the upper one (1)\n", 1},
    {"a size past 64 bits", CLASS("domains\n    d = bitsize 65.\n"),
     "t.zar(3,17) : error c215: BITSIZE (65) must be in range [1..64]\n", 1},
    {"too many digits", CLASS("domains\n    r = digits 20.\n"),
     "t.zar(3,16) : warning c212: The value of digits (20) is too high, the highest supported value (16) is used "
     "instead\n",
     0},
    {"no digits", CLASS("domains\n    r = digits 0.\n"),
     "t.zar(3,16) : error c216: The value of digits (0) is illegal\n", 1},
    {"a child range outside its parent's", CLASS("domains\n    p = integer [0..100].\n    q = p [50..200].\n"),
     "t.zar(4,5) : error c208: The boundary (200) is not in the parent domain range [0..100]\n", 1},
    {"an integral parent of a real domain", CLASS("domains\n    i = integer [0..100].\n    r = i digits 10.\n"),
     "t.zar(4,9) : error c206: Illegal parent domain 'i'\n        t.zar(3,5) : See also\n", 1},
    {"more digits than the parent", CLASS("domains\n    p = digits 10.\n    q = p digits 15.\n"),
     "t.zar(4,18) : error c294: The specified digits value (15) is greater than the digits value of the parent "
     "domain (10)\n",
     1},
    {"a constant defined by itself", CLASS("constants\n    d : integer = d + 1.\n"),
     "t.zar(3,5) : error c211: Recursive declaration 'd'\n", 1},
    {"a division by zero", CLASS("constants\n    z : integer = 10 div 0.\n"),
     "t.zar(3,19) : error c225: Division by zero\n"
     "t.zar(3,19) : error c514: The operator 'div' cannot be applied to '10' and '0'\n",
     1},
    {"below the smallest 64-bit value", CLASS("constants\n    x : integer64 = -9223372036854775808 - 1.\n"),
     "t.zar(3,21) : error c302: Numeric overflow for the value '-(-9223372036854775808, 1)'\n", 1},
    {"two integral domains each the parent of the other",
     CLASS("domains\n    d1 = d2 [0..10].\n    d2 = d1 [0..10].\n"),
     "t.zar(3,5) : error c211: Recursive declaration 'd1'\n", 1},
};

class CalculationPrograms : public ProgramCases {};

TEST_P(CalculationPrograms, WholeOutput) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(Calculations, CalculationPrograms, ::testing::ValuesIn(calculationCases));

TEST(CalculationGolden, TheUnitWithCalculatedValues) {
  expectGoldenUnit("compiler/Semantics/tests/programs/golden", "calculated", "", "P04");
}

}  // namespace
}  // namespace zrk::compiler::testing

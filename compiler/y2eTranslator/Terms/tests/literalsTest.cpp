// Literals and variables: values, bytes, digit counts and the ellipsis.
#include "compiler/y2eTranslator/Terms/tests/termsRun.h"

namespace zrk::compiler::testing {
namespace {

using Case = TermsRun::Case;

class LiteralCases : public TranslationCases {};
TEST_P(LiteralCases, TranslateAndReport) { expectCase(); }

INSTANTIATE_TEST_SUITE_P(
    Literals, LiteralCases,
    ::testing::Values(
        Case{"integral",
             "p(X) :- X = 18446744073709551615.",
             "\nclauses\n    p(X) :-\n        unify X with 18446744073709551615.\n",
             {}},
        Case{"integralOverflow",
             "p(X) :- X = 18446744073709551616.",
             "\nclauses\n    p(X) :-\n        unify X with 0.\n",
             {"302 3:13 Numeric overflow for the value '18446744073709551616'"}},
        Case{"twentyThreeDigits",
             "p(X) :- X = 12345678901234567890123.",
             "\nclauses\n    p(X) :-\n        unify X with 0.\n",
             {"302 3:13 Numeric overflow for the value '12345678901234567890123'"}},
        Case{"realSeventeenCharacters",
             "p(X) :- X = 1.2345678901234567.",
             "\nclauses\n    p(X) :-\n        unify X with 1.23456789012346.\n",
             {"300 3:13 Too many significant digits (17). It is truncated to maximal supported (16)"}},
        Case{"realSixteenCharacters",
             "p(X) :- X = 1.234567890123456.",
             "\nclauses\n    p(X) :-\n        unify X with 1.23456789012346.\n",
             {}},
        Case{"realExponentNotCounted",
             "p(X) :- X = 123.4567890123456e10.",
             "\nclauses\n    p(X) :-\n        unify X with 1234567890123.46.\n",
             {}},
        Case{"realWithoutPoint", "p(X) :- X = 1e300.", "\nclauses\n    p(X) :-\n        unify X with 1e+300.\n", {}},
        Case{"realOverflow",
             "p(X) :- X = 1.5e999.",
             "\nclauses\n    p(X) :-\n        unify X with 0.\n",
             {"302 3:13 Numeric overflow for the value '1.5e999'"}},
        Case{"characterAndString",
             "p(X) :- X = 'a', X = \"text\".",
             "\nclauses\n    p(X) :-\n        unify X with 'a',\n        unify X with \"text\".\n",
             {}},
        Case{"bytes", "p(X) :- X = $[0, 1, 255].", "\nclauses\n    p(X) :-\n        unify X with $[00,01,FF].\n", {}},
        Case{"noBytes", "p(X) :- X = $[].", "\nclauses\n    p(X) :-\n        unify X with $[].\n", {}},
        Case{"byteOutOfRange",
             "p(X) :- X = $[1, 256, 2].",
             "\nclauses\n    p(X) :-\n        unify X with $[01,00,02].\n",
             {"224 3:18 The value 256 is out of the range [ 0 .. 255 ] for the domain '$byte'"}},
        Case{"byteBeyondInteger",
             "p(X) :- X = $[4294967296, 7].",
             "\nclauses\n    p(X) :-\n        unify X with $[00,07].\n",
             {"302 3:15 Numeric overflow for the value '4294967296'"}},
        Case{"bytesComputedLater",
             "p(X) :- X = $[1, c, 'a', -1].",
             "\nclauses\n    p(X) :-\n        unify X with $[1, c, 'a', -(1)].\n",
             {}},
        Case{"variables",
             "p(X) :- X = _, q(Y, Y).",
             "\nclauses\n    p(X) :-\n        unify X with _,\n        q(Y, Y).\n",
             {}},
        Case{"ellipsisAsTerm",
             "p(X) :- X = ... .",
             "\nclauses\n    p(X) :-\n        unify X with ....\n",
             {"279 3:13 Illegal usage of ellipsis"}},
        Case{"ellipsisLastArgument", "p(...) :- q(1, ...).", "\nclauses\n    p(...) :-\n        q(1, ...).\n", {}},
        Case{"ellipsisNotLast",
             "p() :- q(..., 1).",
             "\nclauses\n    p() :-\n        q(..., 1).\n",
             {"279 3:10 Illegal usage of ellipsis"}}),
    zrk::testing::caseName<Case>);

}  // namespace
}  // namespace zrk::compiler::testing

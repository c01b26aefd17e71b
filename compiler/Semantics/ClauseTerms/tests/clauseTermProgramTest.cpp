// zrkCompiler on small programs through the linking of clause terms: the
// messages of reserved terms, if-then-else values and type-expression
// operators, each once at its place, and the long conjunction and list
// that must take no stack depth.
#include <fstream>
#include <string>

#include "compiler/y2eTranslator/tests/programRun.h"

namespace zrk::compiler::testing {
namespace {

// A class c declaring the predicates, implemented by the clauses.
std::string program(const std::string& predicates, const std::string& clauses) {
  return "class c\npredicates\n" + predicates + "end class c\n\nimplement c\nclauses\n" + clauses +
         "end implement c\n";
}

class ClauseTermPrograms : public ProgramCases {};

TEST_P(ClauseTermPrograms, WholeOutput) { expectWholeOutput(); }

INSTANTIATE_TEST_SUITE_P(
    Messages, ClauseTermPrograms,
    ::testing::Values(
        ProgramCase{"boundOfAnonymous",
                    "class c\npredicates\n    p : ().\n    q : (integer X) procedure (o).\nend class c\n\n"
                    "implement c\nclauses\n    p() :-\n        bound(_).\n    q(X) :-\n        free(X),\n"
                    "        X = 1.\nend implement c\n",
                    "t.zar(10,15) : error c200: A variable is expected\n", 1},
        ProgramCase{"hasDomainGoalAndValue",
                    "class c\npredicates\n    p : ().\n    q : () -> boolean.\nend class c\n\n"
                    "implement c\nclauses\n    p() :-\n        hasDomain(integer, 3).\n"
                    "    q() = hasDomain(integer, 3).\nend implement c\n",
                    "t.zar(10,28) : error c649: Illegal second argument of 'hasDomain/2' (must be a variable)\n", 1},
        ProgramCase{"ifThenElseValueWithoutElse",
                    "class c\npredicates\n    p : (integer C) -> integer.\nend class c\n\n"
                    "implement c\nclauses\n    p(C) = X :-\n        X = if C = 1 then 1 end if.\nend implement c\n",
                    "t.zar(9,13) : error c161: Syntax error: '<expression> in both branches of if-then-else' is "
                    "expected\n",
                    1},
        ProgramCase{"leastInteger64AndOneBeyond",
                    "class c\npredicates\n    p : () -> integer64.\n    q : () -> integer64.\nend class c\n\n"
                    "implement c\nclauses\n    p() = -9223372036854775808.\n    q() = -9223372036854775809.\n"
                    "end implement c\n",
                    "t.zar(10,11) : error c302: Numeric overflow for the value '9223372036854775809'\n", 1},
        ProgramCase{"listComprehensionAsGoal",
                    "class c\npredicates\n    p : ().\n    q : (integer X) nondeterm (o).\nend class c\n\n"
                    "implement c\nclauses\n    p() :-\n        [X || q(X)].\n    q(1).\nend implement c\n",
                    "t.zar(10,9) : error c503: Expression is used where a formula is expected\n", 1},
        ProgramCase{"conversionOfVariableType",
                    "class c\npredicates\n    p : (integer T) -> integer.\nend class c\n\n"
                    "implement c\nclauses\n    p(T) = convert(T, 1).\nend implement c\n",
                    "t.zar(8,20) : error c200: Domain is expected\n", 1},
        ProgramCase{"freeParameterInTypeArgument",
                    "class c\ndomains\n    l{A} = A*.\npredicates\n    p : (integer X) -> integer.\nend class c\n\n"
                    "implement c\nclauses\n    p(X) = uncheckedConvert(l{@Q}, X).\nend implement c\n",
                    "t.zar(10,31) : error c353: Free parameter '@Q' is used in type expression\n", 1},
        ProgramCase{"runTimeSizeOfNoParameter",
                    "class c\ndomains\n    l{A} = A*.\npredicates\n    p : () -> unsigned.\nend class c\n\n"
                    "implement c\nclauses\n    p() = sizeofdomain(l{A}).\nend implement c\n",
                    "t.zar(10,26) : error c353: Free parameter 'A' is used in type expression\n"
                    "t.zar(10,24) : error c200: Domain or generic class type parameter is expected\n",
                    1}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.what); });

// A body of 100000 goals and a list of 100000 elements link without deep
// recursion (the AddressSanitizer build keeps the stack small). The
// conjunction nested the other way is tested on a built term
// (clauseTermVisitorTest.cpp): the parser does not take such nesting.
TEST(ClauseTermLongTerms, ConjunctionAndList) {
  constexpr int count = 100000;
  std::string left = "    p() :-\n        a()";
  for (int i = 1; i < count; ++i) left += ", a()";
  left += ".\n";
  std::string list = "    q(X) :-\n        X = [0";
  for (int i = 1; i < count; ++i) list += ", " + std::to_string(i % 256);
  list += "].\n";
  platform::testing::ScratchFolder folder;
  std::ofstream(folder.file("t.zar"), std::ios::binary)
      << program("    p : ().\n    a : ().\n    q : (integer* X) procedure (o).\n", left + list + "    a().\n");
  zrk::testing::CommandResult run = runCompiler(folder, "/L:STAT- t.zar");
  EXPECT_EQ(run.out, "Compiling file 't.zar'\nCompilation terminated with code 0\n");
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace
}  // namespace zrk::compiler::testing

// Random constant-expression trees (the fuzz target's maker, with a fixed
// seed): every evaluation ends with the report switch on and no
// application under evaluation, and folding arithmetic over literals always
// gives a value, a left-to-run-time result or a reported error.
#include <gtest/gtest.h>

#include <random>

#include "compiler/eTree/Calculate/tests/randomConstantTerms.h"

namespace zrk::compiler::testing {
namespace {

TEST(randomTerms, EvaluationsEndCleanly) {
  for (bool x64 : {false, true}) {
    constantTermRun run(x64);
    std::mt19937 random(x64 ? 7 : 3);
    auto next = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
    run.defineConstants(next);
    for (int i = 0; i < 400; ++i) {
      const eTerm* term = run.term(next, 4);
      if (i % 2) run.calc._calculateTerm_Silent(term);
      else run.calc._calculateConstantValue(term);
      ASSERT_TRUE(run.special.isErrorReportOn());
      ASSERT_THROW(run.special.mainTerm(), ZRK::Kernel::RunTimeErrorException);
    }
  }
}

TEST(randomTerms, ArithmeticOverLiteralsIsDecided) {
  constantTermRun run(false);
  std::mt19937 random(11);
  auto next = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  for (int i = 0; i < 400; ++i) {
    size_t before = (run.messages.flush(), run.messages.collected().size());
    termValue v = run.calc._calculateTerm(run.arithmetic(next, 4));
    run.messages.flush();
    bool reported = run.messages.collected().size() > before;
    EXPECT_TRUE(v.isValue() || (v.is(termValue::Kind::fatalError) && reported) ||
                v.is(termValue::Kind::noCalculate));
  }
}

}  // namespace
}  // namespace zrk::compiler::testing

// Random constant-expression trees through the evaluator: the input's
// bytes choose the target, the value terms of four named constants (which
// may name each other, in a circle too) and a handful of terms, each
// evaluated in one of the four ways. Nothing may crash, hang or leave the
// report switch off or the application under evaluation set.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "compiler/eTree/Calculate/tests/randomConstantTerms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zrk::compiler;
  size_t at = 0;
  auto next = [&](uint32_t n) -> uint32_t { return at < size ? data[at++] % n : 0; };
  testing::constantTermRun run(next(2) == 1);
  run.defineConstants(next);
  for (int i = 0; i < 8 && at < size; ++i) {
    const eTerm* term = run.term(next, 4);
    switch (next(4)) {
      case 0:
        run.calc._calculateTerm(term);
        break;
      case 1:
        run.calc._calculateConstantValue(term);
        break;
      case 2:
        run.calc._calculateTerm_Silent(term);
        break;
      default:
        run.calc._calculateTerm_withReport(term);
        break;
    }
    if (!run.special.isErrorReportOn()) std::abort();
    try {
      run.special.mainTerm();
      std::abort();
    } catch (const ZRK::Kernel::RunTimeErrorException&) {
    }
  }
  return 0;
}

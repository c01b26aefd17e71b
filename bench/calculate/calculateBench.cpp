// Folding generated constant expressions: 100000 arithmetic trees of
// depth up to 4 over small integers and reals, each folded by the term
// evaluator (expressions per second).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "compiler/eTree/Calculate/tests/randomConstantTerms.h"

namespace {

using zrk::compiler::testing::constantTermRun;

void BM_foldConstantExpressions(benchmark::State& state) {
  constantTermRun run(false);
  std::mt19937 random(39);
  auto next = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  std::vector<const zrk::compiler::eTerm*> expressions;
  for (int i = 0; i < 100000; ++i) expressions.push_back(run.arithmetic(next, 4));
  for (auto _ : state) {
    for (const auto* expression : expressions) benchmark::DoNotOptimize(run.calc._calculateTerm_Silent(expression));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(expressions.size()));
}
BENCHMARK(BM_foldConstantExpressions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

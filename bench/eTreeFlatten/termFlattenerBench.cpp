// The term flattener's default flattening of the generated million-node
// clause body (bench/eTree/generatedClauseBody.h) beside the term
// rewriter's plain rewrite of the same body: both build a new node for
// every term node and list cell; the flattener also threads a state
// through every expression and places each goal's (empty) pre- and
// post-terms around it, and should stay within two times the rewrite.
// Each traversal allocates into a context of its own, made and freed
// outside the timing, over one pool of whole pages (as in the rewrite's
// own benchmark, bench/eTree/termRewriterBench.cpp).
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/eTree/generatedClauseBody.h"
#include "compiler/eTree/Flatten/eTermFlattener.h"
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "foundation/arena.h"
#include "platform/pageChunks.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using namespace zrk::compiler::bench;

template <class Traversal>
void BM_MillionNodeBody(benchmark::State& state) {
  benchRun run;
  ArenaPool pool(platform::pageArenaChunks);
  {
    eTreeContext warmUp(run.settings, run.messages, &pool);
    Traversal traversal(warmUp);
    benchmark::DoNotOptimize(traversal.self().visit_eTerm(run.generated.body));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto output = std::make_unique<eTreeContext>(run.settings, run.messages, &pool);
    Traversal traversal(*output);
    state.ResumeTiming();
    benchmark::DoNotOptimize(traversal.self().visit_eTerm(run.generated.body));
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(double(run.generated.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_TEMPLATE(BM_MillionNodeBody, eTermRewriterSupport)->Name("BM_RewriteMillionNodeBody")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_MillionNodeBody, eTermFlattenerSupport)->Name("BM_FlattenMillionNodeBody")->Unit(benchmark::kMillisecond);

}  // namespace

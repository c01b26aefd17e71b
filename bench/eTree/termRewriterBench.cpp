// A full rewrite of the generated million-node clause body
// (generatedClauseBody.h) by the default term rewriter, to be read beside
// the full visit of the same body (termVisitorBench.cpp): the rewrite
// builds a new node for every term node and list cell, and should stay
// within three times the visit's time. Each rewrite allocates into a
// context of its own, made and freed outside the timing; the contexts take
// their arena chunks from one pool over whole pages, as a compiler run that
// makes one context after another does, so the timing counts the rewrite
// and not the first touch of fresh pages.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/eTree/generatedClauseBody.h"
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "foundation/arena.h"
#include "platform/pageChunks.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using namespace zrk::compiler::bench;

void BM_RewriteMillionNodeBody(benchmark::State& state) {
  benchRun run;
  ArenaPool pool(platform::pageArenaChunks);
  {
    eTreeContext warmUp(run.settings, run.messages, &pool);
    eTermRewriterSupport rewriter(warmUp);
    benchmark::DoNotOptimize(rewriter.self().visit_eTerm(run.generated.body));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto output = std::make_unique<eTreeContext>(run.settings, run.messages, &pool);
    eTermRewriterSupport rewriter(*output);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rewriter.self().visit_eTerm(run.generated.body));
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(double(run.generated.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_RewriteMillionNodeBody)->Unit(benchmark::kMillisecond);

}  // namespace

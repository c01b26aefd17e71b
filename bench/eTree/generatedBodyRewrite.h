// The timing of one rewrite of the generated million-node clause body
// (generatedClauseBody.h) by a rewriter support class: each rewrite
// allocates into a context of its own, made and freed outside the timing;
// the contexts take their arena chunks from one pool over whole pages, as
// a compiler run that makes one context after another does, so the timing
// counts the rewrite and not the first touch of fresh pages. One warm-up
// rewrite fills the pool first.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/eTree/generatedClauseBody.h"
#include "foundation/arena.h"
#include "platform/pageChunks.h"

namespace zrk::compiler::bench {

template <class Rewriter>
void BM_RewriteGeneratedBody(benchmark::State& state) {
  benchRun run;
  ArenaPool pool(platform::pageArenaChunks);
  {
    eTreeContext warmUp(run.settings, run.messages, &pool);
    Rewriter rewriter(warmUp);
    benchmark::DoNotOptimize(rewriter.self().visit_eTerm(run.generated.body));
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto output = std::make_unique<eTreeContext>(run.settings, run.messages, &pool);
    Rewriter rewriter(*output);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rewriter.self().visit_eTerm(run.generated.body));
    state.PauseTiming();
    output.reset();
    state.ResumeTiming();
  }
  state.counters["nodes/s"] =
      benchmark::Counter(double(run.generated.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace zrk::compiler::bench

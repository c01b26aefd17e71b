// A full visit of the generated million-node clause body
// (generatedClauseBody.h) by the default term visitor and by the state
// visitor (a goal count as the state): nodes per second.
#include <benchmark/benchmark.h>

#include "bench/eTree/generatedClauseBody.h"
#include "compiler/eTree/Visitors/eTermVisitor.h"
#include "compiler/eTree/Visitors/eTermVisitor_state.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using namespace zrk::compiler::bench;

// The state visitor's goals: unifications and calls.
class goalCounter : public eTermVisitor_stateSupport<int64_t> {
 public:
  using eTermVisitor_stateSupport::eTermVisitor_stateSupport;
  int64_t visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, int64_t goals) override {
    return default_visit_unify(info, left, right, goals + 1);
  }
  int64_t visit_termApplication(eApplicationInfo* info, const eTerm* function, List<const eTerm*> arguments,
                                int64_t goals) override {
    return default_visit_termApplication(info, function, arguments, goals + 1);
  }
};

void BM_VisitMillionNodeBody(benchmark::State& state) {
  benchRun run;
  eTermVisitorSupport visitor(run.ctx);
  for (auto _ : state) static_cast<eTermVisitor&>(visitor).visit_eTerm(run.generated.body);
  state.counters["nodes/s"] =
      benchmark::Counter(double(run.generated.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_VisitMillionNodeBodyWithState(benchmark::State& state) {
  benchRun run;
  goalCounter visitor(run.ctx);
  for (auto _ : state)
    benchmark::DoNotOptimize(static_cast<eTermVisitor_state<int64_t>&>(visitor).visit_eTerm(run.generated.body, 0));
  state.counters["nodes/s"] =
      benchmark::Counter(double(run.generated.nodes), benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_VisitMillionNodeBody)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VisitMillionNodeBodyWithState)->Unit(benchmark::kMillisecond);

}  // namespace

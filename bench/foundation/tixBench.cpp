// Goals per second of the script interpreter: a deterministic clause
// recursion (three goals a step: the call, an arithmetic unification, the
// head's cut check), backtracking through between/3, and a whole script
// as the IDE runs one (parse, environment, run with a responder).
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/tix/tix.h"

namespace {

using namespace zrk::tix;

// An interpreter with the clauses and the responder the benchmarks call.
void prepare(zrk::tix::tix& t) {
  t.consult(u"count(0) :- !.\ncount(N) :- M = N - 1, count(M).\n");
  t.setPredicateResponder([](zrk::tix::tix&, const std::u16string& name) -> std::optional<invokePredicate> {
    if (name != u"ide::invoke") return std::nullopt;
    return [](zrk::tix::tix&, const std::u16string&, const term&) { return true; };
  });
}

void ClauseRecursion(benchmark::State& state) {
  zrk::tix::tix t([](std::u16string_view) {});
  prepare(t);
  term goal = t._parse(u"count(10000)");
  for (auto _ : state) {
    environment2 environment;
    benchmark::DoNotOptimize(t.runGoalTerm(goal, environment));
  }
  state.SetItemsProcessed(state.iterations() * 10000 * 3);
  state.counters["goals/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 30000,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(ClauseRecursion)->Unit(benchmark::kMillisecond);

void Backtracking(benchmark::State& state) {
  zrk::tix::tix t([](std::u16string_view) {});
  prepare(t);
  term goal = t._parse(u"between(1, 10000, X), X < 0 ; true");
  for (auto _ : state) {
    environment2 environment;
    benchmark::DoNotOptimize(t.runGoalTerm(goal, environment));
  }
  state.counters["goals/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * 20000,
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(Backtracking)->Unit(benchmark::kMillisecond);

void ScriptParseAndRun(benchmark::State& state) {
  zrk::tix::tix t([](std::u16string_view) {});
  prepare(t);
  for (auto _ : state) {
    environment2 environment;
    environment.lookUpOrCreate(u"IDEenvironment")->setTerm(makeStr(u"IDEEvent"));
    term goal = t._parse(u"IDEenvironment = \"IDEEvent\", X = 100 + 100, X > 150 -> ide::Invoke(\"build\") ; true");
    benchmark::DoNotOptimize(t.runGoalTerm(goal, environment));
  }
  state.counters["scripts/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ScriptParseAndRun);

}  // namespace

BENCHMARK_MAIN();

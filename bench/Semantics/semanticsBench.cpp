// Phases 1 to 3 (parse, syntax check, translation) beside phase 4
// (semantic analysis, both passes) on a large generated program that is
// free of faults, so that analysis runs every step: phase 4 should cost no
// more than twice phases 1 to 3.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench/y2eTranslator/repeatedGroups.h"
#include "compiler/Semantics/Driver/semanticAnalysis.h"
#include "compiler/compiler/compilation.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/ustring.h"

namespace {

// One group of an interface (domains, a constant, predicates, properties),
// a class declaring it as its construction interface and the class's
// implementation with facts and clauses, 69 lines; "$" stands for the
// group's number. zrkCompiler compiles it without a message.
constexpr std::string_view groupTemplate = R"(interface shape$
domains
    point = point(integer X, integer Y).
    points = point*.
    measure = (point P) -> real Value.

constants
    limit : integer = 100.

predicates
    area : () -> real Area.
    move : (integer DX, integer DY).
    corners : () -> points Corners.
    within : (point P) determ (i).

properties
    name : string.
    size : integer (o).

end interface shape$

class square$ : shape$
constructors
    new : (integer Side).

predicates
    count : () -> integer Count.
    total : (shape$* Shapes) -> real Total.

end class square$

implement square$
    supports shape$

facts
    side : integer := 0.
    at : (integer X, integer Y) nondeterm.
    name : string := "".

class facts
    instances : integer := 0.

clauses
    new(Side) :-
        instances := instances + 1,
        side := Side.

    area() = convert(real, side) * convert(real, side).

    move(DX, DY) :-
        foreach at(X, Y) do
            assert(at(X + DX, Y + DY))
        end foreach.

    corners() = [point(0, 0), point(side, side)].

    within(point(X, Y)) :-
        X <= side,
        Y <= side.

    size() = side.

    count() = instances.

    total([]) = 0.
    total([S | Rest]) = S:area() + total(Rest).

end implement square$

)";

// n groups.
std::string generatedSource(int n) { return zrk::bench::repeatedGroups(groupTemplate, n); }

struct FrontEnd {
  std::unique_ptr<zrk::compiler::Compilation> c = std::make_unique<zrk::compiler::Compilation>();
  zrk::compiler::unit::eCompilationUnit* unit = nullptr;
  uint32_t lines = 0;
};

// Phases 1 to 3 of the text into a fresh compilation.
void phases1to3(zrk::zrkParser& parser, const std::u16string& text, FrontEnd& run) {
  zrk::compiler::Compilation& c = *run.c;
  auto tree = parser._parse(
      u"bench.zar", u"bench.zar", text.c_str(),
      [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, false, run.lines);
  zrk::compiler::yTreeChecker::checkSyntaxTree(c, tree.root);
  run.unit = zrk::compiler::y2eTranslator::_y2e_CreateAndTranslate(
      c, tree.root, c.state.options(),
      [](const zrk::syntax::cursor*, std::u16string_view, zrk::compiler::unit::eCompilationUnit&) {});
}

// Phase 4 as the driver runs it on one file: the declaration pass, then
// the implementation pass over the implementations held back.
void phase4(FrontEnd& run) {
  zrk::compiler::semanticsAnalysis::semanticAnalyser(*run.c, *run.unit, false);
  run.unit->actualizeImplementationsTable();
  zrk::compiler::semanticsAnalysis::semanticAnalyser(*run.c, *run.unit, true);
}

void report(benchmark::State& state, const FrontEnd& run) {
  if (run.c->messages.errorCount() != 0) state.SkipWithError("the generated program is not clean");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * run.lines);
  state.counters["lines"] = run.lines;
}

// Repetitions, each in a fresh compilation made outside the timing: the
// timed part is phases 1 to 3, or phase 4 alone (phases 1 to 3 of each
// repetition then run outside the timing too).
void measure(benchmark::State& state, bool phase4Only) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  auto parser = zrk::zrkParserDll::_getZrkParser();
  FrontEnd last;
  for (auto _ : state) {
    state.PauseTiming();
    FrontEnd run;
    if (phase4Only) phases1to3(*parser, text, run);
    state.ResumeTiming();
    if (phase4Only)
      phase4(run);
    else
      phases1to3(*parser, text, run);
    benchmark::DoNotOptimize(run.unit);
    state.PauseTiming();
    last = std::move(run);
    state.ResumeTiming();
  }
  report(state, last);
}

void Phases1to3(benchmark::State& state) { measure(state, false); }
BENCHMARK(Phases1to3)->Arg(300)->Unit(benchmark::kMillisecond);

void Phase4(benchmark::State& state) { measure(state, true); }
BENCHMARK(Phase4)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

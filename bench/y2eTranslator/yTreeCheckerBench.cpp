// Phase 2 (the syntax-tree check) and phase 3 (the translation) beside the
// parse of the same large generated source: the check should cost well
// under a tenth of the parse, the translation no more than the parse.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

#include "bench/y2eTranslator/repeatedGroups.h"
#include "compiler/compiler/compilation.h"
#include "compiler/parser/zrkParser.h"
#include "compiler/y2eTranslator/y2eTranslator.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "foundation/ustring.h"

namespace {

// One group of an interface, a class and an implementation with the
// declarations phase 2 looks into (parameters, domains, predicates with
// modes, flow patterns and link names, constructors, resolutions,
// delegations, predicates from and properties from) and a few clauses, 83
// lines; "$" stands for the group's number. The text is legal: phase 2
// reports nothing.
constexpr std::string_view groupTemplate = R"(interface shape${@Elem}
    supports object
    open core

domains
    point = point(integer X, integer Y).
    pair{A, B} = pair(A First, B Second).
    visitor = (@Elem X) determ (i).
    mapper = (@Elem X) -> @Elem Y procedure (i).
    items = @Elem*.

constants
    limit : integer = 100.

predicates
    area : () -> real Area.
    move : (integer DX, integer DY) procedure (i, i).
    find : (@Elem X) nondeterm (o) determ (i).
    callback : (integer, ...) language c as "cb$".
    visit : visitor.

properties
    name : string.
    size : integer (o).

predicates from collection$
    count/0->, insert/1, clear

properties from collection$
    empty/0->, total

end interface shape$

class square$ : shape${integer}
    open core

constructors
    new : (integer Side).
    newFrom : (shape${integer} Other).

predicates
    create : (integer Side) -> square$ Square procedure (i).

properties
    sides : integer.

end class square$

implement square$
    supports shape${integer}
    inherits base$
    open core, list

delegate
    interface collection$ to items,
    size/0-> to items

resolve
    draw externally from "gdi.dll",
    print/2-> from stdio,
    trace/1 externally

facts
    side : integer := 0.
    points : (integer X, integer Y) nondeterm.

class facts
    made : integer := 0.

clauses
    new(S) :-
        side := S,
        made := made + 1.

    area() = convert(real, side * side).

    move(DX, DY) :-
        foreach points(X, Y) do
            stdio::write(X + DX, Y + DY)
        end foreach.

end implement square$

)";

// n groups.
std::string generatedSource(int n) { return zrk::bench::repeatedGroups(groupTemplate, n); }

// The tree of text; errors counts the parser's reports.
zrk::SyntaxTree parseText(zrk::zrkParser& parser, const std::u16string& text, uint32_t& lines, uint32_t& errors) {
  return parser._parse(
      u"bench.zar", u"bench.zar", text.c_str(),
      [&errors](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) { ++errors; }, false, lines);
}

void Parse(benchmark::State& state) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  auto parser = zrk::zrkParserDll::_getZrkParser();
  uint32_t lines = 0, errors = 0;
  for (auto _ : state) {
    auto tree = parseText(*parser, text, lines, errors);
    benchmark::DoNotOptimize(tree.root);
  }
  if (errors != 0) state.SkipWithError("the generated source does not parse");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  state.counters["lines"] = lines;
}
BENCHMARK(Parse)->Arg(500)->Unit(benchmark::kMillisecond);

void CheckSyntaxTree(benchmark::State& state) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  auto parser = zrk::zrkParserDll::_getZrkParser();
  uint32_t lines = 0, errors = 0;
  auto tree = parseText(*parser, text, lines, errors);
  zrk::compiler::Compilation c;
  for (auto _ : state) zrk::compiler::yTreeChecker::checkSyntaxTree(c, tree.root);
  if (errors != 0 || c.messages.errorCount() != 0) state.SkipWithError("the generated source is not clean");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  state.counters["lines"] = lines;
}
BENCHMARK(CheckSyntaxTree)->Arg(500)->Unit(benchmark::kMillisecond);

// Each translation goes into a new unit of a fresh compilation, made
// outside the timing.
void Translate(benchmark::State& state) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  auto parser = zrk::zrkParserDll::_getZrkParser();
  uint32_t lines = 0, errors = 0;
  auto tree = parseText(*parser, text, lines, errors);
  auto ignoreInclude = [](const zrk::syntax::cursor*, std::u16string_view, zrk::compiler::unit::eCompilationUnit&) {};
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<zrk::compiler::Compilation>();
    state.ResumeTiming();
    auto unit = zrk::compiler::y2eTranslator::_y2e_CreateAndTranslate(*c, tree.root, c->state.options(), ignoreInclude);
    benchmark::DoNotOptimize(unit);
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  if (errors != 0) state.SkipWithError("the generated source does not parse");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  state.counters["lines"] = lines;
}
BENCHMARK(Translate)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Lines per second of the parser on a large generated source: the parse of
// a text already in memory beside the read of the same file plus its parse.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "compiler/parser/zrkParser.h"
#include "foundation/ustring.h"

namespace {

// n implementations of a class, each with facts and a few clauses that use
// most kinds of terms: about 30 lines apiece.
std::string generatedSource(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    std::string k = std::to_string(i);
    text += "implement worker" + k + "\n    open core, list\n\nfacts\n    total : integer := 0.\n"
            "    items : (string Name, integer Value) nondeterm.\n\nclauses\n"
            "    run(X, Y) = Z :-\n        Z = X * 2 + Y ^ 2 - 1,\n        total := total + Z,\n"
            "        foreach items(N, V) in [] do\n            stdio::write(N, \" = \", V, \"\\n\")\n"
            "        end foreach.\n\n    classify(X) = S :-\n        if X < 0 then S = \"negative\"\n"
            "        elseif X = 0 then S = \"zero\"\n        else S = \"positive\" end if.\n\n"
            "    squares(L) = [A * A || A in L, A mod 2 = 0].\n\n    safe(F) :-\n        try F()\n"
            "        catch E do stdio::write(E)\n        end try.\n\n    % a comment line\n"
            "    pair(A, B) = tuple(A, B) :- A <> B, !.\n\nend implement worker" + k + "\n\n";
  }
  return text;
}

// Parses with parser (by default one without a pool: every tree's arena
// takes fresh memory from the system).
uint32_t parseText(const std::u16string& text, zrk::zrkParser* parser = nullptr) {
  static auto fresh = zrk::zrkParserDll::_getZrkParser();
  if (!parser) parser = fresh.get();
  uint32_t lines = 0;
  auto tree = parser->_parse(u"bench.zar", u"bench.zar", text.c_str(),
                             [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, false,
                             lines);
  benchmark::DoNotOptimize(tree.root);
  return lines;
}

void ParseOnly(benchmark::State& state) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  uint32_t lines = 0;
  for (auto _ : state) lines = parseText(text);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  state.counters["lines"] = lines;
}
BENCHMARK(ParseOnly)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// The parse as a compilation runs its files: the arena chunks of the last
// tree are reused by the next.
void ParseReusingMemory(benchmark::State& state) {
  std::u16string text = zrk::fromUtf8(generatedSource(static_cast<int>(state.range(0))));
  zrk::ArenaPool pool;
  auto parser = zrk::zrkParserDll::_getZrkParser(&pool);
  uint32_t lines = 0;
  for (auto _ : state) lines = parseText(text, parser.get());
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  state.counters["lines"] = lines;
}
BENCHMARK(ParseReusingMemory)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

void ReadAndParse(benchmark::State& state) {
  std::string file = "/tmp/zrkParserBench.zar";
  {
    std::ofstream out(file, std::ios::binary);
    out << generatedSource(static_cast<int>(state.range(0)));
  }
  uint32_t lines = 0;
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    lines = parseText(zrk::fromUtf8(bytes));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * lines);
  std::remove(file.c_str());
}
BENCHMARK(ReadAndParse)->Arg(2000)->Unit(benchmark::kMillisecond);

void ReadOnly(benchmark::State& state) {
  std::string file = "/tmp/zrkParserBenchRead.zar";
  {
    std::ofstream out(file, std::ios::binary);
    out << generatedSource(static_cast<int>(state.range(0)));
  }
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(zrk::fromUtf8(bytes));
  }
  std::remove(file.c_str());
}
BENCHMARK(ReadOnly)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Lines per second of the syntax tree printer on the example corpus
// (examples/parser and examples/compiler), beside the parse of the same
// texts: the printer should keep up with the parser.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compiler/parser/yTreePP/yTreePP.h"
#include "compiler/parser/zrkParser.h"
#include "foundation/ustring.h"
#include "platform/tests/treePaths.h"

namespace {

std::vector<std::u16string> corpus() {
  std::vector<std::u16string> texts;
  for (const char* folder : {"examples/parser", "examples/compiler"})
    for (const auto& entry : std::filesystem::directory_iterator(zrk::platform::testing::sourcePath(folder))) {
      if (entry.path().extension() != ".zar") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      texts.push_back(zrk::fromUtf8Lossy(std::string(std::istreambuf_iterator<char>(in), {})));
    }
  return texts;
}

zrk::SyntaxTree parse(zrk::zrkParser& parser, const std::u16string& text, uint32_t& lines) {
  return parser._parse(u"bench.zar", u"bench.zar", text.c_str(),
                       [](uint32_t, zrk::yTree::cursor*, std::u16string_view, std::u16string_view) {}, true, lines);
}

void ParseCorpus(benchmark::State& state) {
  auto parser = zrk::zrkParserDll::_getZrkParser();
  std::vector<std::u16string> texts = corpus();
  int64_t lines = 0;
  for (auto _ : state)
    for (const std::u16string& text : texts) {
      uint32_t n = 0;
      auto tree = parse(*parser, text, n);
      benchmark::DoNotOptimize(tree.root);
      lines += n;
    }
  state.SetItemsProcessed(lines);
}
BENCHMARK(ParseCorpus)->Unit(benchmark::kMicrosecond);

void PrintCorpus(benchmark::State& state) {
  auto parser = zrk::zrkParserDll::_getZrkParser();
  std::vector<std::u16string> texts = corpus();
  std::vector<zrk::SyntaxTree> trees;
  int64_t linesPerRound = 0;
  for (const std::u16string& text : texts) {
    uint32_t n = 0;
    trees.push_back(parse(*parser, text, n));
    linesPerRound += n;
  }
  size_t printed = 0;
  for (auto _ : state)
    for (const zrk::SyntaxTree& tree : trees) {
      zrk::yTreePP([&](std::u16string_view t) { printed += t.size(); }).pp_ySyntaxTree(tree.root);
    }
  benchmark::DoNotOptimize(printed);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * linesPerRound);
}
BENCHMARK(PrintCorpus)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

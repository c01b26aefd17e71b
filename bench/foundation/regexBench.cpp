// search_and_replace over texts of source-like lines, with a literal word,
// a pattern with groups and a case change in the format, and a
// case-insensitive one; and matchPos line by line as the grep searches.
// The win64 build runs the same program under wine64; its figures are
// compared with the host's. Each replacement runs over a 10 MB text and a
// 200 KB one (a large editor document), into a result buffer kept across
// calls; one case also with a fresh result per call: the system heap of
// the win64 build gives a block of 10 MB back to the system when it is
// freed, so each such call there pays the page faults of a fresh block.
#include <benchmark/benchmark.h>

#include <string>

#include "foundation/regex/boostRegex.h"

namespace {

using zrk::regex::boostRegex;

std::u16string text(size_t units = 5 * 1024 * 1024) {
  const std::u16string lines[] = {
      u"namespace tools\\support % the helpers of the tools\n",
      u"    clauses\n",
      u"        count(List, N) :- N = list::length(List), stdio::write(\"count \", N), !.\n",
      u"    predicates\n",
      u"        count : (integer* List, integer N [out]) determ.\n",
  };
  std::u16string t;
  while (t.size() < units)
    for (const auto& line : lines) t += line;
  return t;
}

// Into a buffer the caller keeps across calls, as an editor replacing in
// its documents does.
void replaceCase(benchmark::State& state, const char16_t* pattern, unsigned options, const char16_t* format) {
  auto expression = boostRegex::init(pattern, options);
  const std::u16string subject = text(static_cast<size_t>(state.range(0)));
  std::u16string result;
  for (auto _ : state) {
    expression.search_and_replace(subject, format, result);
    benchmark::DoNotOptimize(result.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * subject.size() * sizeof(char16_t)));
}

void SearchAndReplaceWord(benchmark::State& state) { replaceCase(state, u"clauses", 0, u"facts"); }
BENCHMARK(SearchAndReplaceWord)->Arg(5 << 20)->Arg(100 << 10)->Unit(benchmark::kMillisecond);

// The same with a fresh result each call: the cost of the block the
// system's heap gives.
void SearchAndReplaceWordFreshResult(benchmark::State& state) {
  auto expression = boostRegex::init(u"clauses");
  const std::u16string subject = text(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(expression.search_and_replace(subject, u"facts"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * subject.size() * sizeof(char16_t)));
}
BENCHMARK(SearchAndReplaceWordFreshResult)->Arg(5 << 20)->Unit(benchmark::kMillisecond);

void SearchAndReplaceGroups(benchmark::State& state) {
  replaceCase(state, u"\\b(\\w+)::(\\w+)\\(", 0, u"\\u$2_\\1(");
}
BENCHMARK(SearchAndReplaceGroups)->Arg(5 << 20)->Arg(100 << 10)->Unit(benchmark::kMillisecond);

void SearchAndReplaceIgnoringCase(benchmark::State& state) {
  replaceCase(state, u"\\bNAMESPACE\\s+(\\w+(\\\\\\w+)*)\\b", zrk::regex::ignoreCase, u"namespace x");
}
BENCHMARK(SearchAndReplaceIgnoringCase)->Arg(5 << 20)->Arg(100 << 10)->Unit(benchmark::kMillisecond);

void MatchPosLineByLine(benchmark::State& state) {
  auto expression = boostRegex::init(u"list::length", zrk::regex::ignoreCase | zrk::regex::noPerlEx |
                                                         zrk::regex::noEscapeInLists);
  const std::u16string subject = text();
  zrk::regex::matchResults results;  // kept across lines, as the grep keeps it
  for (auto _ : state) {
    size_t found = 0;
    for (size_t start = 0; start < subject.size();) {
      size_t end = subject.find(u'\n', start);
      if (expression.matchPos(subject, results, start, end)) ++found;
      start = end + 1;
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * subject.size() * sizeof(char16_t)));
}
BENCHMARK(MatchPosLineByLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

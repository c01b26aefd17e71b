// The term text writer and formatted output beside the C library's
// snprintf of the same values: toString and format2String of integers and
// reals (values per second; the target is within 2x of snprintf), and
// toString of a list of 1M integers (bytes of UTF-16 text per second).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/streams/formattedWrites.h"
#include "runtime/support/text/toString.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

constexpr size_t listCells = 1 << 20;
constexpr size_t valueCount = 1024;

// Descriptors and values made once, in static data, where the collector
// looks.
struct Fixture {
  DescriptorBuilder builder;
  const typeLibrary* integer = builder.integerLibrary();
  const typeLibrary* real = builder.realLibrary();
  int32_t integers[valueCount];
  double reals[valueCount];
  Term realTerms[valueCount];
  const rEllipsisArguments* integerArguments[valueCount];
  const rEllipsisArguments* realArguments[valueCount];
  Term list;

  Fixture() {
    for (size_t i = 0; i < valueCount; ++i) {
      integers[i] = static_cast<int32_t>(i * 2654435761u) >> (i % 24);
      reals[i] = static_cast<double>(integers[i]) / 977.0;
      realTerms[i] = real64Term(reals[i]);
      integerArguments[i] = ellipsisArguments({{integer, static_cast<uint32_t>(integers[i])}});
      realArguments[i] = ellipsisArguments({{real, realTerms[i]}});
    }
    std::vector<Term> elements(listCells);
    for (size_t i = 0; i < listCells; ++i) elements[i] = static_cast<uint32_t>(integers[i % valueCount]);
    list = listTerm(elements);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// One value per iteration, taken round the fixture's values.
template <typename Write>
void eachValue(benchmark::State& state, Write write) {
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(write(i++ % valueCount));
  state.SetItemsProcessed(state.iterations());
}

// snprintf of the same values into a buffer.
template <typename Value>
void snprintfEach(benchmark::State& state, const char* format, const Value* values) {
  char buffer[64];
  eachValue(state, [&](size_t i) {
    std::snprintf(buffer, sizeof buffer, format, values[i]);
    return buffer[0];
  });
}

void BM_ToStringInteger(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return termToString(f.integer, static_cast<uint32_t>(f.integers[i])); });
}
void BM_SnprintfInteger(benchmark::State& state) { snprintfEach(state, "%d", fixture().integers); }
void BM_ToStringReal(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return termToString(f.real, f.realTerms[i]); });
}
void BM_SnprintfReal(benchmark::State& state) { snprintfEach(state, "%.15g", fixture().reals); }
void BM_Format2StringInteger(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return format2String(u"%8d", f.integerArguments[i]); });
}
void BM_SnprintfFormatInteger(benchmark::State& state) { snprintfEach(state, "%8d", fixture().integers); }
void BM_Format2StringReal(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return format2String(u"%.3f", f.realArguments[i]); });
}
void BM_SnprintfFormatReal(benchmark::State& state) { snprintfEach(state, "%.3f", fixture().reals); }
void BM_ToStringList(benchmark::State& state) {
  Fixture& f = fixture();
  size_t bytes = 0;
  for (auto _ : state) {
    const char16_t* text = termToString(f.builder.listOf(f.integer), f.list);
    bytes = std::char_traits<char16_t>::length(text) * 2;
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(state.iterations() * bytes);
}

BENCHMARK(BM_ToStringInteger);
BENCHMARK(BM_SnprintfInteger);
BENCHMARK(BM_ToStringReal);
BENCHMARK(BM_SnprintfReal);
BENCHMARK(BM_Format2StringInteger);
BENCHMARK(BM_SnprintfFormatInteger);
BENCHMARK(BM_Format2StringReal);
BENCHMARK(BM_SnprintfFormatReal);
BENCHMARK(BM_ToStringList)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

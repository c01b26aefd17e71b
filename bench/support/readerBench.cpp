// The binary term form and the text reader: toBinary and binary2Term of
// large terms (bytes of binary per second), and string2Term of integers
// and reals beside std::from_chars of the same texts (values per second;
// the target is within 3x of from_chars).
#include <benchmark/benchmark.h>

#include <charconv>
#include <span>
#include <string>
#include <vector>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/support/binary/binaryTerms.h"
#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"
#include "runtime/support/text/string2Term.h"
#include "runtime/support/text/toString.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

constexpr size_t listCells = 1 << 20;
constexpr size_t valueCount = 1024;

// Descriptors, terms and texts made once, in static data, where the
// collector looks.
struct Fixture {
  DescriptorBuilder builder;
  const typeLibrary* integer = builder.integerLibrary();
  const typeLibrary* real = builder.realLibrary();
  const typeLibrary* string = builder.stringLibrary();
  const typeLibrary* integers = builder.listOf(integer);
  // A record of a number, a text and a real per element.
  const typeLibrary* entry = builder.library(builder.compoundType(
      u"entry", nullptr, {{u"entry", {staticType(integer), staticType(string), staticType(real)}}}));
  const typeLibrary* entries = builder.listOf(entry);
  Term integerList;
  Term entryList;
  const unsigned char* integerBinary;
  const unsigned char* entryBinary;
  std::u16string integerTexts[valueCount];
  std::string integerBytes[valueCount];
  std::u16string realTexts[valueCount];
  std::string realBytes[valueCount];

  Fixture() {
    std::vector<Term> numbers(listCells);
    for (size_t i = 0; i < listCells; ++i) numbers[i] = static_cast<uint32_t>(i * 2654435761u);
    // The records in collected memory, where the collector sees them.
    std::span<Term> records(static_cast<Term*>(ZRK::Kernel::AllocHeap(listCells / 16 * sizeof(Term))), listCells / 16);
    for (size_t i = 0; i < records.size(); ++i)
      records[i] = compoundTerm(entry, 0, {static_cast<Term>(i), stringTerm(u"name " + std::u16string(i % 20, u'x')),
                                           real64Term(static_cast<double>(i) / 7.0)});
    integerList = listTerm(numbers);
    entryList = listTerm(records);
    integerBinary = termToBinary(integers, integerList);
    entryBinary = termToBinary(entries, entryList);
    for (size_t i = 0; i < valueCount; ++i) {
      int32_t n = static_cast<int32_t>(i * 2654435761u) >> (i % 24);
      integerBytes[i] = std::to_string(n);
      integerTexts[i].assign(integerBytes[i].begin(), integerBytes[i].end());
      realTexts[i] = termToString(real, real64Term(static_cast<double>(n) / 977.0));
      realBytes[i].assign(realTexts[i].begin(), realTexts[i].end());
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void toBinaryOf(benchmark::State& state, const typeLibrary* type, Term term, const unsigned char* binary) {
  for (auto _ : state) benchmark::DoNotOptimize(termToBinary(type, term));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ZRK::Kernel::binaryByteCount(binary)));
}

void binaryToTermOf(benchmark::State& state, const typeLibrary* type, const unsigned char* binary) {
  for (auto _ : state) benchmark::DoNotOptimize(binaryToTerm(type, binary));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * ZRK::Kernel::binaryByteCount(binary)));
}

void ToBinaryIntegerList(benchmark::State& state) {
  Fixture& f = fixture();
  toBinaryOf(state, f.integers, f.integerList, f.integerBinary);
}
BENCHMARK(ToBinaryIntegerList)->Unit(benchmark::kMillisecond);

void BinaryToTermIntegerList(benchmark::State& state) {
  Fixture& f = fixture();
  binaryToTermOf(state, f.integers, f.integerBinary);
}
BENCHMARK(BinaryToTermIntegerList)->Unit(benchmark::kMillisecond);

void ToBinaryEntryList(benchmark::State& state) {
  Fixture& f = fixture();
  toBinaryOf(state, f.entries, f.entryList, f.entryBinary);
}
BENCHMARK(ToBinaryEntryList)->Unit(benchmark::kMillisecond);

void BinaryToTermEntryList(benchmark::State& state) {
  Fixture& f = fixture();
  binaryToTermOf(state, f.entries, f.entryBinary);
}
BENCHMARK(BinaryToTermEntryList)->Unit(benchmark::kMillisecond);

// One value per iteration, taken round the fixture's texts.
template <typename Read>
void eachValue(benchmark::State& state, Read read) {
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(read(i++ % valueCount));
  state.SetItemsProcessed(state.iterations());
}

void String2TermInteger(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return termFromString(f.integer, f.integerTexts[i]); });
}
BENCHMARK(String2TermInteger);

void FromCharsInteger(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) {
    int32_t value = 0;
    std::from_chars(f.integerBytes[i].data(), f.integerBytes[i].data() + f.integerBytes[i].size(), value);
    return value;
  });
}
BENCHMARK(FromCharsInteger);

void String2TermReal(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) { return termFromString(f.real, f.realTexts[i]); });
}
BENCHMARK(String2TermReal);

void FromCharsReal(benchmark::State& state) {
  Fixture& f = fixture();
  eachValue(state, [&](size_t i) {
    double value = 0;
    std::from_chars(f.realBytes[i].data(), f.realBytes[i].data() + f.realBytes[i].size(), value);
    return value;
  });
}
BENCHMARK(FromCharsReal);

}  // namespace

BENCHMARK_MAIN();

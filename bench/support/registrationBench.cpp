// Registration of a module's dictionary: 10 000 type descriptors (each
// with two functors), 10 000 symbols, 10 000 type libraries and 1 000
// classes, laid out as a module file holds them (word 0 an import slot).
// The counter "per_entry" is the time per table entry (31 000 of them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/moduleRegistration.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

constexpr size_t types = 10000, symbols = 10000, libraries = 10000, classes = 1000;

// A module: its image, its tables (a start mark, the entries, the end
// word; the symbols they come to hold are kept by the symbol table) and
// its dictionary.
struct Module {
  std::unique_ptr<DescriptorBuilder> image = std::make_unique<DescriptorBuilder>(MethodTableForm::importSlot);
  std::vector<uintptr_t> tables[4];
  dicofdic pairs[5];

  const uintptr_t* table(size_t n, const std::vector<const void*>& entries) {
    tables[n].push_back(0);
    for (const void* entry : entries) tables[n].push_back(reinterpret_cast<uintptr_t>(entry));
    tables[n].push_back(tableEnd);
    return tables[n].data();
  }
};

Module makeModule(size_t round) {
  Module m;
  std::vector<const void*> t, s, l, c;
  const std::u16string prefix = u"r" + std::u16string(1, static_cast<char16_t>(u'a' + round % 26)) +
                                std::u16string(1, static_cast<char16_t>(u'a' + round / 26 % 26));
  for (size_t i = 0; i < types; ++i) {
    const typeDescriptor* type = m.image->enumerationType(u"colour", nullptr, {u"red", u"green"});
    t.push_back(type);
    if (i < libraries) l.push_back(m.image->library(type));
  }
  for (size_t i = 0; i < symbols; ++i) {
    std::u16string text = prefix;
    for (size_t n = i; n; n /= 10) text.push_back(static_cast<char16_t>(u'0' + n % 10));
    s.push_back(m.image->text(text));
  }
  for (size_t i = 0; i < classes; ++i)
    c.push_back(m.image->scope(i % 10 ? u"aClass" : u"anInterface", {.isInterface = i % 10 == 0}));
  m.pairs[0] = {1, m.table(0, c)};
  m.pairs[1] = {2, m.table(1, s)};
  m.pairs[2] = {3, m.table(2, t)};
  m.pairs[3] = {4, m.table(3, l)};
  m.pairs[4] = {-2, nullptr};
  return m;
}

void RegisterModule(benchmark::State& state) {
  size_t round = 0;
  int handle = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Module module = makeModule(round++);
    state.ResumeTiming();
    recordModuleDictionary(&handle, true, module.pairs);
    state.PauseTiming();
    RunUnitTermination(&handle);
    state.ResumeTiming();
  }
  state.counters["per_entry"] = benchmark::Counter(static_cast<double>(types + symbols + libraries + classes),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(RegisterModule)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();

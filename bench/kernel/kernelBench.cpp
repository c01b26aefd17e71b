// The kernel's hot paths: small allocations and list cells as compiled code
// makes them (the profiler not recording), and the lock-free lookup of an
// existing symbol.
#include <benchmark/benchmark.h>

#include "runtime/kernel/collectedHeap.h"
#include "runtime/kernel/symbolTable.h"

namespace {

void listCells(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZRK::Kernel::MEM_alloc_listElementP());
}
BENCHMARK(listCells);

void smallScannedBlocks(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZRK::Kernel::AllocHeap(24));
}
BENCHMARK(smallScannedBlocks);

void typedBlocks(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ZRK::Kernel::AllocHeapWCTS(5, 32, 3, 0));
}
BENCHMARK(typedBlocks);

// A full collection of an almost empty heap: the fixed cost every
// collection pays (roots, stacks, threads) whatever the program keeps.
void smallHeapCollection(benchmark::State& state) {
  for (auto _ : state) ZRK::Kernel::GarbageCollector();
}
BENCHMARK(smallHeapCollection);

void existingSymbolLookup(benchmark::State& state) {
  ZRK::RunTime::InsertSymbol(u"anExistingSymbolText");
  for (auto _ : state) benchmark::DoNotOptimize(ZRK::RunTime::InsertSymbol(u"anExistingSymbolText"));
}
BENCHMARK(existingSymbolLookup);

}  // namespace

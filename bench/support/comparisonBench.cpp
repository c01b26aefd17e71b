// Term comparison through the descriptors against a plain C++ loop over
// the same cells: two equal lists of 1M integers, and two equal binary
// trees of compound terms (2^20 - 1 nodes, depth 20). Both in cells
// (list cells, tree nodes) per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/support/descriptorBuilder/descriptorBuilder.h"
#include "runtime/support/descriptorBuilder/termBuilder.h"

namespace {

using namespace ZRK::RunTime;
using namespace ZRK::RunTime::builder;

constexpr size_t listCells = 1 << 20;
constexpr int treeDepth = 20;
constexpr size_t treeNodes = (size_t{1} << treeDepth) - 1;

// Descriptors and terms built once, in static data, where the collector
// looks.
struct Fixture {
  DescriptorBuilder builder;
  const typeLibrary* list = builder.listOf(builder.integerLibrary());
  // tree = leaf ; node(integer, tree, tree).
  const typeLibrary* tree = builder.library(builder.compoundType(
      u"tree", nullptr,
      {{u"leaf"}, {u"node", {staticType(builder.integerLibrary()), domainItself(), domainItself()}}}));

  Term makeList() {
    std::vector<Term> elements(listCells);
    for (size_t i = 0; i < listCells; ++i) elements[i] = static_cast<Term>(i % 1000);
    return listTerm(elements);
  }
  Term makeTree(int depth, Term& label) {
    if (depth == 0) return compoundTerm(tree, 0);
    Term left = makeTree(depth - 1, label);
    Term right = makeTree(depth - 1, label);
    return compoundTerm(tree, 1, {label++ % 1000, left, right});
  }
  Term lists[2];
  Term trees[2];

  Fixture() {
    for (int i = 0; i < 2; ++i) {
      Term label = 0;
      lists[i] = makeList();
      trees[i] = makeTree(treeDepth - 1, label);
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The plain loops: the same cells, the same order, integers compared as
// int32.
struct Cell {
  Term head;
  Term tail;
};
int plainListCompare(Term a, Term b) {
  while (a != 1 && b != 1) {
    const auto* x = reinterpret_cast<const Cell*>(a);
    const auto* y = reinterpret_cast<const Cell*>(b);
    auto h = static_cast<int32_t>(x->head), k = static_cast<int32_t>(y->head);
    if (h != k) return h < k ? -1 : 1;
    a = x->tail;
    b = y->tail;
  }
  return a == b ? 0 : a == 1 ? -1 : 1;
}

// Nodes {functor number, label, left, right}; leaves {functor number}.
int plainTreeCompare(Term a, Term b) {
  const auto* x = reinterpret_cast<const Term*>(a);
  const auto* y = reinterpret_cast<const Term*>(b);
  if (x[0] != y[0]) return x[0] < y[0] ? -1 : 1;
  if (x[0] == 1) return 0;
  auto h = static_cast<int32_t>(x[1]), k = static_cast<int32_t>(y[1]);
  if (h != k) return h < k ? -1 : 1;
  if (int r = plainTreeCompare(x[2], y[2])) return r;
  return plainTreeCompare(x[3], y[3]);
}

void BM_ListCompare(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(f.list->compare(f.lists[0], f.lists[1]));
  state.SetItemsProcessed(state.iterations() * listCells);
}
void BM_ListPlainLoop(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(plainListCompare(f.lists[0], f.lists[1]));
  state.SetItemsProcessed(state.iterations() * listCells);
}
void BM_TreeCompare(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(f.tree->compare(f.trees[0], f.trees[1]));
  state.SetItemsProcessed(state.iterations() * treeNodes);
}
void BM_TreePlainLoop(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(plainTreeCompare(f.trees[0], f.trees[1]));
  state.SetItemsProcessed(state.iterations() * treeNodes);
}

BENCHMARK(BM_ListCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreePlainLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Building a million-node term of the semantic tree: a conjunction of
// unifications X = i, right-nested, as the translation builds clause
// bodies. Each conjunct is four nodes (andTerm, unify, location, constant)
// and a literal; "with information" gives every term its own information
// object as the translation does, "nodes only" shares one, to show what
// the nodes cost alone. Counters: nodes per second, and bytes per node
// (everything the build allocated: arena chunks, information objects,
// lists) from the allocator's statistics.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/eTreeInfo.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using eTree::make;

constexpr int64_t nodesPerConjunct = 5;
constexpr int64_t conjuncts = 1000000 / nodesPerConjunct;

void buildTerm(benchmark::State& state, bool ownInformation) {
  compilerState compilerSettings{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager messages{compilerSettings};
  syntax::inputSourceFiles files;
  syntax::cursor at{{files.create(u"bench.zar", u"bench.zar"), syntax::packCursor(1, 1), syntax::packCursor(1, 2)},
                    {},
                    {}};
  size_t bytes = 0;
  for (auto _ : state) {
    size_t before = mallinfo2().uordblks;
    {
      eTreeContext ctx(compilerSettings, messages);
      auto* sharedFormula = eFormulaInfo::_new(ctx, at);
      auto* sharedUnify = eUnifyTermInfo::_new_user(ctx, at, false);
      auto* sharedTerm = eTermInfo::_new(ctx, at);
      auto* x = make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), intern(u"x"), u"X");
      const eTerm* body = make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at));
      for (int64_t i = 0; i < conjuncts; ++i) {
        auto* literal = make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{uint64_t(i), false});
        auto* left = make<eTerm::location>(ctx, ownInformation ? eTermInfo::_new(ctx, at) : sharedTerm, x);
        auto* right = make<eTerm::constant>(ctx, ownInformation ? eTermInfo::_new(ctx, at) : sharedTerm, literal);
        auto* unify = make<eTerm::unify>(ctx, ownInformation ? eUnifyTermInfo::_new_user(ctx, at, false) : sharedUnify,
                                         left, right);
        body = make<eTerm::andTerm>(ctx, ownInformation ? eFormulaInfo::_new(ctx, at) : sharedFormula, unify, body);
      }
      benchmark::DoNotOptimize(body);
      bytes = mallinfo2().uordblks - before;
    }
  }
  int64_t nodes = conjuncts * nodesPerConjunct;
  state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes/node"] = double(bytes) / double(nodes);
}

void BM_MillionNodeTermWithInformation(benchmark::State& state) { buildTerm(state, true); }
void BM_MillionNodeTermNodesOnly(benchmark::State& state) { buildTerm(state, false); }

BENCHMARK(BM_MillionNodeTermWithInformation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MillionNodeTermNodesOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

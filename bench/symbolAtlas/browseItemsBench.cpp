// Keyed look-ups in scope items: 200 000 predicate members in 1000 scopes,
// each member looked up by its name (in mixed case, as a caller asks) in
// its scope. The target is at least 5 million look-ups per second; a
// look-up visits only the entries of its key.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/ustring.h"
#include "platform/charClass.h"
#include "symbolAtlas/debPredicateInfoImpl.h"
#include "symbolAtlas/debScopeInfoImpl.h"

namespace {

using namespace zrk;

constexpr int scopeCount = 1000;
constexpr int membersPerScope = 200;

struct scopeWithNames {
  std::shared_ptr<debScopeInfo> scope;
  std::vector<std::u16string> names;
};

std::vector<scopeWithNames> makeScopes() {
  std::vector<scopeWithNames> scopes;
  for (int s = 0; s < scopeCount; ++s) {
    scopeWithNames made{debScopeInfoImpl::_new(u"scope" + fromUtf8(std::to_string(s)), {}, 2, {}, u"a.zar", u"a"),
                        {}};
    for (int m = 0; m < membersPerScope; ++m) {
      std::u16string name = u"memberPredicate" + fromUtf8(std::to_string(m * 7919 % membersPerScope));
      made.scope->insertPredicateMember(platform::toLower(name),
                                        debPredicateInfoImpl::_new(name, 0, 1, {}, made.scope));
      made.names.push_back(std::move(name));
    }
    scopes.push_back(std::move(made));
  }
  return scopes;
}

void BM_BuildScopes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(makeScopes());
  state.SetItemsProcessed(state.iterations() * scopeCount * membersPerScope);
}

void BM_LookUpEveryMemberByName(benchmark::State& state) {
  const std::vector<scopeWithNames> scopes = makeScopes();
  size_t found = 0;
  for (auto _ : state) {
    for (const scopeWithNames& s : scopes)
      for (const std::u16string& name : s.names) found += s.scope->_getNamedPredicateMember_nd(name).size();
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * scopeCount * membersPerScope);
  state.counters["lookUpsPerSecond"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * scopeCount * membersPerScope,
                         benchmark::Counter::kIsRate);
}

BENCHMARK(BM_BuildScopes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookUpEveryMemberByName)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// One build of the built-in class per iteration, in a run of its own for
// the target (the argument: 0 x86, 1 x64), as the translation builds it
// for every compilation unit. Counter: members per build.
#include <benchmark/benchmark.h>

#include <memory>

#include "compiler/eTree/tests/compilerRun.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/Scope/ClassDeclaration/eClassDeclaration.h"
#include "compiler/eTree/eTreeContext.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;

void buildBuiltInClass(benchmark::State& state) {
  // The run's state and messages; its own context stays unused.
  testing::compilerRun run(testing::targetOption(state.range(0) != 0));
  size_t members = 0;
  for (auto _ : state) {
    // A run per build, so that the arena does not grow across iterations;
    // making the context is part of what every unit pays.
    eTreeContext ctx(run.state, run.messages);
    eClassDeclaration& scope = embeddedScopesBuilder::_ofRun(ctx).mk_BuiltinClassDeclaration();
    members = scope.getMemberDeclaration_nd().size();
    benchmark::DoNotOptimize(scope);
  }
  state.counters["members"] = static_cast<double>(members);
}
BENCHMARK(buildBuiltInClass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

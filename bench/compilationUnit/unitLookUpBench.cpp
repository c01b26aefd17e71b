// Scope look-up in the compilation unit: 10000 scopes (classes and
// interfaces, one in two each) in 100 namespaces of 100 scopes, every name
// borne by two scopes in two namespaces. 100000 written scope expressions
// are looked up as class or interface: half written with their namespace,
// half bare inside a scope of that namespace (the context that namespace
// and the root), one in ten of a name no scope bears. Silent look-ups:
// nothing is reported. Counter: look-ups per second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Texts/callingConventions.h"
#include "compiler/eTree/Unit/eCompilationUnit.h"
#include "compiler/eTree/eTreeInfo.h"
#include "foundation/ustring.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using eTree::make;

constexpr int namespaces = 100;
constexpr int scopesPerNamespace = 100;
constexpr int lookUpsPerIteration = 100000;

std::u16string numbered(std::u16string_view prefix, int i) { return std::u16string(prefix) + fromUtf8(std::to_string(i)); }

void lookUpScopes(benchmark::State& state) {
  compilerState compilerSettings{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager messages{compilerSettings};
  eTreeContext ctx(compilerSettings, messages);
  const syntax::cursor& at = *basicTypes::_createPredefinedCursor();
  auto pathOf = [&](int k) {
    std::u16string text = numbered(u"n", k);
    return eTree::makeList(ctx, {make<eNamespaceName>(ctx, at, intern(text), ctx.keepText(text))});
  };
  auto expression = [&](std::u16string_view name, namespacePath path) {
    return make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at), path, intern(name), ctx.keepText(name),
                            List<const eTypeExpression*>{});
  };
  auto* unit = unit::eCompilationUnit::_new(ctx, at);
  auto* moduleClass = make<eScopeExprOpt::noScope>(ctx);
  unit->addGlobalClassDeclaration(*eClassDeclaration::_new(ctx, expression(u"_global", {}), moduleClass, at, {}));

  std::vector<namespacePath> paths;
  std::vector<eScopeSupport*> anyScopeOf;
  for (int k = 0; k < namespaces; ++k) {
    paths.push_back(pathOf(k));
    for (int i = 0; i < scopesPerNamespace; ++i) {
      // Names repeat in the namespace half the range away.
      std::u16string name = numbered(u"s", (k % (namespaces / 2)) * scopesPerNamespace + i);
      eScopeSupport* scope;
      if (i % 2) {
        auto* interface = eInterfaceDefinition::_new(ctx, expression(name, paths.back()), at, {});
        unit->addInterfaceDefinition(*interface);
        scope = interface;
      } else {
        auto* classDeclaration = eClassDeclaration::_new(ctx, expression(name, paths.back()), moduleClass, at, {});
        unit->addClassDeclaration(*classDeclaration);
        scope = classDeclaration;
      }
      if (i == 0) anyScopeOf.push_back(scope);
    }
  }
  namespacePath root = eTree::makeList(ctx, {eTools::mk_RootNamespaceName(ctx, at)});

  struct query {
    const eScopeExpr* expression;
    std::vector<namespacePath> context;
    eScopeSupport* current;
  };
  std::vector<query> queries;
  for (int q = 0; q < lookUpsPerIteration; ++q) {
    int k = q % namespaces;
    int i = q / namespaces % scopesPerNamespace;
    std::u16string name = q % 10 == 9 ? numbered(u"nowhere", q % 1000)
                                      : numbered(u"s", (k % (namespaces / 2)) * scopesPerNamespace + i);
    if (q % 2)
      queries.push_back({expression(name, paths[k]), {}, nullptr});
    else
      queries.push_back({expression(name, {}), {paths[k], root}, anyScopeOf[k]});
  }

  size_t found = 0;
  for (const query& q : queries)
    found += unit->lookUpClassOrInterface_silent(q.expression, q.context, q.current) != nullptr;
  if (found != lookUpsPerIteration / 10 * 9) state.SkipWithError("not nine in ten found");
  for (auto _ : state) {
    for (const query& q : queries)
      found += unit->lookUpClassOrInterface_silent(q.expression, q.context, q.current) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  if (messages.collected().size() != 0) state.SkipWithError("a look-up reported");
  state.counters["lookUpsPerSecond"] =
      benchmark::Counter(double(lookUpsPerIteration) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(lookUpScopes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

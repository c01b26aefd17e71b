// The external names of 100000 generated predicates of a class in a
// namespace: mixed argument types (numbers, strings in and out, a list, a
// plain domain) and flows, so each name is mangled with name pieces and
// argument back-references; one in eight is an API call named in C style.
// The names are computed once per predicate (they are kept), so each
// iteration makes its predicates anew. Counter: names per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/eTree/tests/compilerRun.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/typeConstruction.h"
#include "foundation/ustring.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using eTree::make;
using T = eTypeExpression;
using B = embeddedScopesBuilder;

constexpr int64_t predicatesPerIteration = 100000;

void externalNames(benchmark::State& state) {
  testing::compilerRun run(testing::targetOption(state.range(0) != 0));
  eTreeContext& ctx = run.ctx;
  eScope builtInClass;
  builtInClass.name = u"_builtIn";
  B& builtIn = B::addBuiltInTypes(ctx, builtInClass);
  eScope shapes;
  shapes.name = u"shapeStore";
  shapes.eNamespace = {make<eNamespaceName>(ctx, *basicTypes::_createPredefinedCursor(), intern(u"geo"), u"geo")};
  const syntax::cursor& at = *basicTypes::_createPredefinedCursor();
  auto named = [&](const eMemberDeclaration* d) { return eTools::mk_typeName(ctx, at, d); };
  auto* point = named(make<eMemberDeclaration::domain>(
      ctx, eDomainInfo::_new(ctx, at, 0, intern(u"point"), u"point", shapes, named(builtIn.integerDeclaration())),
      List<const eTypeVariable*>{}));
  // The list domain "*" of one parameter, as the built-in class declares it.
  auto* element = make<eTypeVariable::name>(ctx, eTypeVariableInfo::_new(ctx, at), intern(u"E"), u"E", false);
  ctx.setListDeclaration(make<eMemberDeclaration::domain>(
      ctx, eDomainInfo::_new(ctx, at, 1, intern(u"*"), u"*", builtInClass, eTree::noTypeExpression()),
      eTree::makeList<const eTypeVariable*>(ctx, {element})));
  const eTypeExpression* types[] = {named(builtIn.integerDeclaration()), named(builtIn.stringDeclaration()),
                                    named(builtIn.realDeclaration()), point,
                                    eTools::mk_listType(ctx, at, named(builtIn.integerDeclaration())),
                                    named(builtIn.string8Declaration())};
  auto flow = [&](bool input) -> const eFlow* {
    if (input) return make<eFlow::input>(ctx, eFlowInfo::_new(ctx, at));
    return make<eFlow::output>(ctx, eFlowInfo::_new(ctx, at));
  };
  std::vector<std::u16string> names;
  for (int64_t i = 0; i < predicatesPerIteration; ++i) names.push_back(u"p" + fromUtf8(std::to_string(i)));

  for (auto _ : state) {
    state.PauseTiming();
    std::vector<ePredicateInfo*> predicates;
    for (int64_t i = 0; i < predicatesPerIteration; ++i) {
      ListBuilder arguments(ctx.arena());
      ListBuilder flows(ctx.arena());
      for (int64_t k = 0; k < 2 + i % 3; ++k) {
        arguments.append(types[(i + k) % 6]);
        flows.append(flow((i + k) % 4 != 0));
      }
      bool api = i % 8 == 0;
      auto* info = eArrowTypeInfo::_new(ctx, at, predicateMode::pm_procedure,
                                        api ? CallingConvention::cc_stdcall : CallingConvention::cc_zarnik,
                                        int32_t(2 + i % 3), api);
      auto* type = make<T::arrowType>(ctx, info, eTypeExpressionList::_fixed(ctx, arguments.list<const eTypeExpression*>()),
                                      make<eEllipsisType::noEllipsis>(ctx),
                                      i % 2 ? types[1] : eTree::noTypeExpression(),
                                      make<eFlowPattern::flowPattern>(ctx, flows.list<const eFlow*>()));
      auto* predicate = ePredicateInfo::_new(ctx, at, int32_t(2 + i % 3), intern(names[i]), names[i], shapes, type,
                                             eMemberKind::classMember);
      predicate->setNormalizedType(type);
      predicates.push_back(predicate);
    }
    state.ResumeTiming();
    size_t length = 0;
    for (ePredicateInfo* predicate : predicates) length += predicate->_gen_GetExternalName().size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["names/s"] =
      benchmark::Counter(double(predicatesPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(externalNames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

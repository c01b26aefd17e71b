// Classification and size of a million mixed types: for each type its
// kind, whether it is numeric, its descriptor kind and its size in memory,
// on the x86 and the x64 target (the argument: 0 x86, 1 x64). The mix has
// built-in names, a box, a user integral domain, a synonym, a compound,
// an enumeration, an inline string, a predicate type, an object type and a
// bound meta-variable. Counter: types per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "compiler/eTree/tests/compilerRun.h"
#include "compiler/eTree/Builtin/embeddedScopesBuilder.h"
#include "compiler/eTree/TypeTools/descriptorKinds.h"
#include "compiler/eTree/TypeTools/typeClassification.h"
#include "compiler/eTree/TypeTools/typeKinds.h"
#include "compiler/eTree/TypeTools/typeSizes.h"
#include "compiler/eTree/actionEventSource.h"
#include "compiler/eTree/eCompilationUnitPlaceholder.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/typeConstruction.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using eTree::make;
using T = eTypeExpression;
using B = embeddedScopesBuilder;

constexpr int64_t typesPerIteration = 1000000;

void classifyTypes(benchmark::State& state) {
  testing::compilerRun run(testing::targetOption(state.range(0) != 0));
  eTreeContext& ctx = run.ctx;
  eScope builtInClass;
  builtInClass.name = u"_builtIn";
  eScope user;
  user.name = u"user";
  eScope interface;
  interface.name = u"i";
  interface.isInterface = true;
  B& builtIn = B::addBuiltInTypes(ctx, builtInClass);
  const syntax::cursor& at = *basicTypes::_createPredefinedCursor();
  auto named = [&](const eMemberDeclaration* d) { return eTools::mk_typeName(ctx, at, d); };
  auto domain = [&](std::u16string_view name, const eTypeExpression* type) {
    auto* info = eDomainInfo::_new(ctx, at, 0, intern(name), name, user, type);
    return std::pair{info, named(make<eMemberDeclaration::domain>(ctx, info, List<const eTypeVariable*>{}))};
  };
  auto compound = [&](std::u16string_view name, std::initializer_list<int32_t> arities) {
    ListBuilder functors(ctx.arena());
    std::vector<eFunctorInfo*> infos;
    for (int32_t arity : arities) {
      infos.push_back(eFunctorInfo::_new(ctx, at, arity, intern(name), name, user, eTree::noTypeExpression()));
      infos.back()->sizeInBytes(12);
      functors.append(make<eMemberDeclaration::functor>(ctx, infos.back()));
    }
    auto* type = make<T::compoundType>(ctx, functors.list<const eMemberDeclaration*>(), eTree::noTerm());
    auto* info = eDomainInfo::_new_compound(ctx, at, 0, intern(name), name, user, type, uint32_t(infos.size()));
    for (auto* functor : infos) functor->setDomain(*info);
    return named(make<eMemberDeclaration::domain>(ctx, info, List<const eTypeVariable*>{}));
  };
  auto [percentInfo, percent] = domain(
      u"percent", make<T::integralType>(ctx, eIntegralTypeInfo::_new(ctx, at), std::nullopt,
                                        make<eRange>(ctx, eTree::noTerm(), eTree::noTerm()), eTree::noTerm()));
  percentInfo->unifyOperationKind(basicTypes::unifyOperationKind::unifyAs_Unsigned);
  percentInfo->setNumericProperties(eDomainInfo::integralProperties{{0, false}, {100, false}, 8});
  auto [synonymInfo, synonym] = domain(u"name", named(builtIn.stringDeclaration()));
  synonymInfo->setSynonymType(named(builtIn.stringDeclaration()));
  auto* inlineInfo = eTypeNameInfo::_new(ctx, at);
  inlineInfo->setDeclaration(builtIn._findOrCreate_inlineDomain(ctx, 16));
  actionEventSource undo;
  auto meta = eTools::mk_eTypeMetaVariable(ctx, u"T");
  meta.info->trySetType(undo, named(builtIn.realDeclaration()));
  const std::vector<const eTypeExpression*> types = {
      named(builtIn.integerDeclaration()),
      make<T::boxType>(ctx, named(builtIn.integer64Declaration())),
      named(builtIn.stringDeclaration()),
      percent,
      synonym,
      compound(u"point", {2, 3}),
      compound(u"colour", {0, 0, 0}),
      make<T::typeApplication>(ctx,
                               make<eTypeName>(ctx, inlineInfo, make<eScopeExprOpt::noScope>(ctx), intern(u"s"), u"s"),
                               eTree::makeList<const eTypeExpression*>(ctx, {named(builtIn.stringDeclaration())})),
      eTools::mk_arrowType(ctx, at, eTree::makeList<const eTypeExpression*>(ctx, {percent}), eTree::noTypeExpression(),
                           predicateMode::pm_procedure, CallingConvention::cc_zarnik),
      make<T::objectType>(ctx, &interface, List<const eTypeExpression*>{}),
      meta.type,
      named(builtIn.unsignedNativeDeclaration()),
  };
  for (auto _ : state) {
    uint64_t sum = 0;
    for (int64_t i = 0; i < typesPerIteration; ++i) {
      const eTypeExpression* type = types[size_t(i) % types.size()];
      sum += static_cast<uint64_t>(eTypeTools::_getTypeKind(ctx, type));
      sum += eTypeTools::is_NumericType(type);
      sum += eTypeTools::_tryGetTypeDescriptorKind(ctx, type).has_value();
      sum += eTypeTools::_getTypeSize_InMemory(ctx, type);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.counters["types/s"] =
      benchmark::Counter(double(typesPerIteration), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(classifyTypes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

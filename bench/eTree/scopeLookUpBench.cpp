// Member look-up: 100000 names looked up in a class of 10000 members that
// supports two interfaces and opens three classes. Seven in ten names are
// the class's own, one in ten each is found only through a supported
// interface or an opened class, and one in ten is found nowhere (a silent
// key: nothing is reported). Counter: look-ups per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/Scope/tests/trialScope.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/typeConstruction.h"
#include "compiler/eTree/typeSubstitution.h"

namespace {

using namespace zrk;
using namespace zrk::compiler;
using testing::scopeKind;
using testing::trialScope;
using eTree::make;

constexpr int ownMembers = 10000;
constexpr int lookUpsPerIteration = 100000;

void lookUpNames(benchmark::State& state) {
  compilerState compilerSettings{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager messages{compilerSettings};
  eTreeContext ctx(compilerSettings, messages);
  const syntax::cursor& at = *basicTypes::_createPredefinedCursor();
  const eTypeExpression* integer = make<eTypeExpression::builtInType>(
      ctx, make<eTypeAttributes>(ctx, eTree::minOrMax::min, eTree::noTypeExpression(),
                                 basicTypes::unifyOperationKind::unifyAs_Signed, 4u, 4u, eTree::typeKind::signedIntegralType));
  auto newScope = [&](std::u16string_view name, scopeKind kind) {
    return ctx.create<trialScope>(ctx, make<eScopeExpr>(ctx, eScopeInfo::_new(ctx, at), List<const eNamespaceName*>{},
                                                        intern(name), name, List<const eTypeExpression*>{}),
                                  kind);
  };
  auto refer = [&](trialScope& scope) {
    auto* info = eScopeInfo::_new(ctx, at);
    info->setScope(scope);
    return make<eScopeExpr>(ctx, info, List<const eNamespaceName*>{}, scope.name(), scope.originalName(),
                            List<const eTypeExpression*>{});
  };
  // The i-th name of the prefix: prefix_xyz.
  auto nameOf = [](const std::u16string& prefix, int i) {
    return prefix + std::u16string(u"_") + std::u16string(1, char16_t(u'a' + i % 26)) +
           std::u16string(1, char16_t(u'a' + i / 26 % 26)) + std::u16string(1, char16_t(u'a' + i / 676));
  };
  auto addPredicates = [&](trialScope& scope, const std::u16string& prefix, int count) {
    for (int i = 0; i < count; ++i) {
      std::u16string name = nameOf(prefix, i);
      auto* type = eTools::mk_arrowType(ctx, at, eTree::makeList(ctx, {integer}), eTree::noTypeExpression(),
                                        predicateMode::pm_procedure, CallingConvention::cc_zarnik);
      scope.addMember(make<eMemberDeclaration::predicate>(
          ctx, ePredicateInfo::_new(ctx, at, 1, intern(name), name, scope, type, eMemberKind::classMember)));
    }
  };

  trialScope& user = *newScope(u"user", scopeKind::classDeclaration);
  addPredicates(user, u"own", ownMembers);
  for (const char16_t* name : {u"first", u"second"}) {
    trialScope& supported = *newScope(name, scopeKind::interface);
    addPredicates(supported, name, 500);
    user.addSupportedInterface(refer(supported));
  }
  for (const char16_t* name : {u"one", u"two", u"three"}) {
    trialScope& opened = *newScope(name, scopeKind::classDeclaration);
    addPredicates(opened, name, 500);
    user.addOpenedScope(refer(opened));
  }

  std::vector<Symbol> names;
  for (int i = 0; i < lookUpsPerIteration; ++i) {
    switch (i % 10) {
      case 7: names.push_back(intern(nameOf(i % 20 < 10 ? u"first" : u"second", i % 500))); break;
      case 8: names.push_back(intern(nameOf(i % 30 < 10 ? u"one" : i % 30 < 20 ? u"two" : u"three", i % 500))); break;
      case 9: names.push_back(intern(nameOf(u"nowhere", i % 500))); break;
      default: names.push_back(intern(nameOf(u"own", i % ownMembers)));
    }
  }
  typeSubstitution& none = *typeSubstitution::null(ctx);
  lookUpKind call = lookUpKind::nodomain(returnKind::returnsVoid, parenthesesKind::haveParentheses, isObjectKind::noMatterIsObject);
  size_t found = 0;
  for (auto _ : state) {
    for (Symbol name : names) found += user.lookUpDS(none, lookUpIdent{name, 1, call, reportError::none()}).size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["lookUpsPerSecond"] =
      benchmark::Counter(double(lookUpsPerIteration) * double(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(lookUpNames)->Unit(benchmark::kMillisecond);

}  // namespace

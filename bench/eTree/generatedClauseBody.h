// A generated clause body of a million term nodes, as the translation
// builds clause bodies: a right-nested conjunction of goals, in turn a
// unification X = i (three terms), a call p(X, i) (four) and a disjunction
// of a unification and succeed (five); each goal with its conjunction.
// The traversal benchmarks (visits and rewrites) all walk this body.
#pragma once

#include "compiler/Support/messageFormatter.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/eTreeInfo.h"

namespace zrk::compiler::bench {

using eTree::make;

constexpr int64_t targetNodes = 1000000;

struct generatedBody {
  const eTerm* body;
  int64_t nodes;
};

inline generatedBody generate(eTreeContext& ctx, const syntax::cursor& at) {
  auto* x = make<eLocation::variableName>(ctx, eVariableInfo::_new(ctx, at), intern(u"x"), u"X");
  auto* p = make<eSelector>(ctx, eNamedTermInfo::_new(ctx, at), intern(u"p"), u"p");
  auto* noScope = make<eScopeExprOpt::noScope>(ctx);
  auto constant = [&](int64_t i) {
    return make<eTerm::constant>(ctx, eTermInfo::_new(ctx, at),
                                 make<eLiteral::integral>(ctx, basicTypes::compileTimeInt_ex{uint64_t(i), false}));
  };
  auto variable = [&] { return make<eTerm::location>(ctx, eTermInfo::_new(ctx, at), x); };
  auto unify = [&](int64_t i) {
    return make<eTerm::unify>(ctx, eUnifyTermInfo::_new_user(ctx, at, false), variable(), constant(i));
  };
  const eTerm* body = make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at));
  int64_t nodes = 1;
  for (int64_t i = 0; nodes < targetNodes; ++i) {
    const eTerm* goal;
    switch (i % 3) {
      case 0:
        goal = unify(i);
        nodes += 3;
        break;
      case 1:
        goal = make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, at),
                                            make<eTerm::namedTerm>(ctx, eTermInfo::_new(ctx, at), noScope, p),
                                            eTree::makeList<const eTerm*>(ctx, {variable(), constant(i)}));
        nodes += 4;
        break;
      default:
        goal = make<eTerm::orTerm>(ctx, eFormulaInfo::_new(ctx, at), unify(i),
                                   make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new(ctx, at)));
        nodes += 5;
    }
    body = make<eTerm::andTerm>(ctx, eFormulaInfo::_new(ctx, at), goal, body);
    nodes += 1;
  }
  return {body, nodes};
}

struct benchRun {
  compilerState settings{CompilerOptions::newDefault(messageFormatter::getMiniHelp)};
  MessageManager messages{settings};
  syntax::inputSourceFiles files;
  syntax::cursor at{
      {files.create(u"bench.zar", u"bench.zar"), syntax::packCursor(1, 1), syntax::packCursor(1, 2)}, {}, {}};
  eTreeContext ctx{settings, messages};
  generatedBody generated = generate(ctx, at);
};

}  // namespace zrk::compiler::bench

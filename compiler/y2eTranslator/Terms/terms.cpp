// The one entry for syntax terms: dispatch on the alternative. Chains of
// conjunctions and disjunctions are walked with a stack of their own, so
// that a body of any length costs no deep recursion.
#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

bool isAndOr(const yTerm* term) { return term->kind == yTerm::Kind::andTerm || term->kind == yTerm::Kind::orTerm; }

const eTerm* enclosedInCutScope(y2eRun& r, const eTerm* term) {
  return make<eTerm::cutScope>(r.ctx, eFormulaInfo::_new(r.ctx, eTools::getCursor_eTerm(term)), term);
}

const eTerm* translateIfThenElse(y2eRun& r, const yTerm::ifThenElseTerm* term) {
  const eTerm* condition = translateTerm(r, term->condition);
  const eTerm* thenPart = noTerm2succeed(r, term->cursor, translateTerm(r, term->then));
  const eTerm* elsePart = noTerm2succeed(r, term->cursor, translateTerm(r, term->else_));
  return make<eTerm::ifThenElseTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *term->cursor), enclosedInCutScope(r, condition),
                                     thenPart, elsePart);
}

const eTerm* translateForeach(y2eRun& r, const yTerm::foreachTerm* term) {
  const eTerm* generator = translateTerm(r, term->generator);
  const eTerm* body = noTerm2succeed(r, term->cursor, translateTerm(r, term->body));
  return make<eTerm::foreachTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *term->cursor), enclosedInCutScope(r, generator),
                                  enclosedInCutScope(r, body));
}

}  // namespace

const eTerm* translateTerm(y2eRun& r, const yTerm* term) {
  if (!isAndOr(term)) return translateSingleTerm(r, term);
  // Conjunctions and disjunctions nest on the left as the source chains
  // them, on the right when it groups them so: each waits on the stack for
  // its left part, then for its right part. Left parts are translated
  // before right parts, as a recursive walk would.
  struct waiting {
    const yTerm* node;
    const eTerm* left;
  };
  std::vector<waiting> stack;
  const yTerm* next = term;
  for (;;) {
    while (isAndOr(next)) {
      stack.push_back({next, nullptr});
      next = next->kind == yTerm::Kind::andTerm ? next->as<yTerm::andTerm>()->left : next->as<yTerm::orTerm>()->left;
    }
    const eTerm* done = translateSingleTerm(r, next);
    for (;;) {
      if (stack.empty()) return done;
      waiting& top = stack.back();
      if (!top.left) {
        top.left = done;
        next = top.node->kind == yTerm::Kind::andTerm ? top.node->as<yTerm::andTerm>()->right
                                                      : top.node->as<yTerm::orTerm>()->right;
        break;
      }
      if (auto* conjunction = top.node->as<yTerm::andTerm>())
        done = make<eTerm::andTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *conjunction->cursor), top.left, done);
      else
        done = make<eTerm::orTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *top.node->as<yTerm::orTerm>()->cursor), top.left,
                                   done);
      stack.pop_back();
    }
  }
}

const eTerm* translateSingleTerm(y2eRun& r, const yTerm* term) {
  switch (term->kind) {
    case yTerm::Kind::noTerm:
      return eTree::noTerm();
    case yTerm::Kind::literal:
      return translateLiteral(r, term->as<yTerm::literal>()->value);
    case yTerm::Kind::variable:
      return translateVariable(r, term->as<yTerm::variable>()->value, false);
    case yTerm::Kind::namedTerm: {
      const yName* name = term->as<yTerm::namedTerm>()->name;
      return make<eTerm::namedTerm>(
          r.ctx, eTermInfo::_new(r.ctx, *name->cursor), make<eScopeExprOpt::noScope>(r.ctx),
          make<eSelector>(r.ctx, eNamedTermInfo::_new(r.ctx, *name->cursor), name->identity, name->text));
    }
    case yTerm::Kind::scopeQualifiedTerm: {
      auto* qualified = term->as<yTerm::scopeQualifiedTerm>();
      const eScopeExpr* scope = translateScopeExpr(r, qualified->scope);
      return make<eTerm::namedTerm>(r.ctx, eTermInfo::_new(r.ctx, *qualified->cursor),
                                    make<eScopeExprOpt::scope>(r.ctx, scope), translateSelector(r, qualified->term));
    }
    case yTerm::Kind::termQualifiedTerm: {
      auto* qualified = term->as<yTerm::termQualifiedTerm>();
      const eTerm* object = translateTerm(r, qualified->object);
      return make<eTerm::objectSelectorApplication>(r.ctx, eTermInfo::_new(r.ctx, *qualified->cursor), object,
                                                    translateSelector(r, qualified->member));
    }
    case yTerm::Kind::termApplication: {
      auto* application = term->as<yTerm::termApplication>();
      return translateTermApplication(r, application->cursor, application->functor, application->arguments);
    }
    case yTerm::Kind::binaryInclusion: {
      auto* inclusion = term->as<yTerm::binaryInclusion>();
      return loadBinary(r, inclusion->cursor, inclusion->file);
    }
    case yTerm::Kind::erroneousValue:
      return make<eTerm::erroneousValue>(r.ctx, eBaseInfo::_new(r.ctx, *term->as<yTerm::erroneousValue>()->cursor));
    case yTerm::Kind::andTerm:
    case yTerm::Kind::orTerm:
      return translateTerm(r, term);
    case yTerm::Kind::cutTerm:
      return make<eTerm::cutTerm>(r.ctx, eBaseTermInfo::_new(r.ctx, *term->as<yTerm::cutTerm>()->cursor));
    case yTerm::Kind::ifThenElseTerm:
      return translateIfThenElse(r, term->as<yTerm::ifThenElseTerm>());
    case yTerm::Kind::foreachTerm:
      return translateForeach(r, term->as<yTerm::foreachTerm>());
    case yTerm::Kind::anonymousPredicateTerm: {
      auto* anonymous = term->as<yTerm::anonymousPredicateTerm>();
      return translateAnonymousPredicateTerm(r, anonymous->cursor, anonymous->arguments, anonymous->value,
                                             anonymous->body);
    }
    case yTerm::Kind::tryCatchTerm: {
      auto* tryCatch = term->as<yTerm::tryCatchTerm>();
      return translateTryCatchTerm(r, tryCatch->cursor, tryCatch->body, tryCatch->handlers);
    }
    case yTerm::Kind::finallyTerm: {
      auto* finally = term->as<yTerm::finallyTerm>();
      warning_deprecatedFinally(r, finally->cursor, finally->body, finally->finalPart);
      const eTerm* body = translateTerm(r, finally->body);
      return make<eTerm::finallyTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *finally->cursor), body,
                                      translateTerm(r, finally->finalPart));
    }
    case yTerm::Kind::typeExpressionTerm:
      return translateTypeExpressionTerm(r, term->as<yTerm::typeExpressionTerm>()->type);
    case yTerm::Kind::orElseTerm: {
      auto* orElse = term->as<yTerm::orElseTerm>();
      return translateOrElseTerm(r, orElse->cursor, orElse->left, orElse->right);
    }
  }
  __builtin_unreachable();
}

}  // namespace zrk::compiler::y2eTranslator

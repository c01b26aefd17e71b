// The one entry for syntax terms: dispatch on the alternative. Chains of
// conjunctions and disjunctions are walked with a stack of their own, so
// that a body of any length costs no deep recursion.
#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Conditional/binaryInclusion.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

bool isAndOr(const yTerm* term) { return term->kind == yTerm::Kind::andTerm || term->kind == yTerm::Kind::orTerm; }

const eTerm* enclosedInCutScope(translation& t, const eTerm* term) {
  return make<eTerm::cutScope>(t.ctx, eFormulaInfo::_new(t.ctx, eTools::getCursor_eTerm(term)), term);
}

const eTerm* translateIfThenElse(translation& t, const yTerm::ifThenElseTerm* term) {
  const eTerm* condition = translateTerm(t, term->condition);
  const eTerm* thenPart = noTerm2succeed(t, term->cursor, translateTerm(t, term->then));
  const eTerm* elsePart = noTerm2succeed(t, term->cursor, translateTerm(t, term->else_));
  return make<eTerm::ifThenElseTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *term->cursor), enclosedInCutScope(t, condition),
                                     thenPart, elsePart);
}

const eTerm* translateForeach(translation& t, const yTerm::foreachTerm* term) {
  const eTerm* generator = translateTerm(t, term->generator);
  const eTerm* body = noTerm2succeed(t, term->cursor, translateTerm(t, term->body));
  return make<eTerm::foreachTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *term->cursor), enclosedInCutScope(t, generator),
                                  enclosedInCutScope(t, body));
}

}  // namespace

const eTerm* translateTerm(translation& t, const yTerm* term) {
  if (!isAndOr(term)) return translateSingleTerm(t, term);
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
    const eTerm* done = translateSingleTerm(t, next);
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
        done = make<eTerm::andTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *conjunction->cursor), top.left, done);
      else
        done = make<eTerm::orTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *top.node->as<yTerm::orTerm>()->cursor), top.left,
                                   done);
      stack.pop_back();
    }
  }
}

const eTerm* translateSingleTerm(translation& t, const yTerm* term) {
  switch (term->kind) {
    case yTerm::Kind::noTerm:
      return eTree::noTerm();
    case yTerm::Kind::literal:
      return translateLiteral(t, term->as<yTerm::literal>()->value);
    case yTerm::Kind::variable:
      return translateVariable(t, term->as<yTerm::variable>()->value, false);
    case yTerm::Kind::namedTerm: {
      const yName* name = term->as<yTerm::namedTerm>()->name;
      return make<eTerm::namedTerm>(
          t.ctx, eTermInfo::_new(t.ctx, *name->cursor), make<eScopeExprOpt::noScope>(t.ctx),
          make<eSelector>(t.ctx, eNamedTermInfo::_new(t.ctx, *name->cursor), name->identity, name->text));
    }
    case yTerm::Kind::scopeQualifiedTerm: {
      auto* qualified = term->as<yTerm::scopeQualifiedTerm>();
      const eScopeExpr* scope = translateScopeExpr(t, qualified->scope);
      return make<eTerm::namedTerm>(t.ctx, eTermInfo::_new(t.ctx, *qualified->cursor),
                                    make<eScopeExprOpt::scope>(t.ctx, scope), translateSelector(t, qualified->term));
    }
    case yTerm::Kind::termQualifiedTerm: {
      auto* qualified = term->as<yTerm::termQualifiedTerm>();
      const eTerm* object = translateTerm(t, qualified->object);
      return make<eTerm::objectSelectorApplication>(t.ctx, eTermInfo::_new(t.ctx, *qualified->cursor), object,
                                                    translateSelector(t, qualified->member));
    }
    case yTerm::Kind::termApplication: {
      auto* application = term->as<yTerm::termApplication>();
      return translateTermApplication(t, application->cursor, application->functor, application->arguments);
    }
    case yTerm::Kind::binaryInclusion: {
      auto* inclusion = term->as<yTerm::binaryInclusion>();
      return loadBinary(t, inclusion->cursor, inclusion->file);
    }
    case yTerm::Kind::erroneousValue:
      return make<eTerm::erroneousValue>(t.ctx, eBaseInfo::_new(t.ctx, *term->as<yTerm::erroneousValue>()->cursor));
    case yTerm::Kind::andTerm:
    case yTerm::Kind::orTerm:
      return translateTerm(t, term);
    case yTerm::Kind::cutTerm:
      return make<eTerm::cutTerm>(t.ctx, eBaseTermInfo::_new(t.ctx, *term->as<yTerm::cutTerm>()->cursor));
    case yTerm::Kind::ifThenElseTerm:
      return translateIfThenElse(t, term->as<yTerm::ifThenElseTerm>());
    case yTerm::Kind::foreachTerm:
      return translateForeach(t, term->as<yTerm::foreachTerm>());
    case yTerm::Kind::anonymousPredicateTerm: {
      auto* anonymous = term->as<yTerm::anonymousPredicateTerm>();
      return translateAnonymousPredicateTerm(t, anonymous->cursor, anonymous->arguments, anonymous->value,
                                             anonymous->body);
    }
    case yTerm::Kind::tryCatchTerm: {
      auto* tryCatch = term->as<yTerm::tryCatchTerm>();
      return translateTryCatchTerm(t, tryCatch->cursor, tryCatch->body, tryCatch->handlers);
    }
    case yTerm::Kind::finallyTerm: {
      auto* finally = term->as<yTerm::finallyTerm>();
      warning_deprecatedFinally(t, finally->cursor, finally->body, finally->finalPart);
      const eTerm* body = translateTerm(t, finally->body);
      return make<eTerm::finallyTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *finally->cursor), body,
                                      translateTerm(t, finally->finalPart));
    }
    case yTerm::Kind::typeExpressionTerm:
      return translateTypeExpressionTerm(t, term->as<yTerm::typeExpressionTerm>()->type);
    case yTerm::Kind::orElseTerm: {
      auto* orElse = term->as<yTerm::orElseTerm>();
      return translateOrElseTerm(t, orElse->cursor, orElse->left, orElse->right);
    }
  }
  __builtin_unreachable();
}

}  // namespace zrk::compiler::y2eTranslator

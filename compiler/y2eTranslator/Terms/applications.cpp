// Applications: unification and assignment operators, ordinary calls.
// A chain of applications nested in their last argument (the cells of a
// list literal) is translated in a loop: each application waits with its
// leading arguments translated until its last one is done.
#include <vector>

#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/Tools/termAccessors.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

// The assignment target must name a fact variable or a property.
void setFactVarOrPropertyMark(translation& t, const eTerm* target) {
  if (const eSelector* selector = eTools::tryGetSelector_eTerm(target)) {
    selector->info->isFactVariableOrPropertyAssign(true);
    return;
  }
  t.c.messages.errorAndContinue(
      eTools::getCursor_eTerm(target).where,
      message(MessageKind::tokenExpected, {std::u16string(u"fact variable or property name")}));
}

const eTerm* translateTermApplication_AssignmentOperator(translation& t, const syntax::cursor* at, const yTerm* left,
                                                         const yTerm* right) {
  auto* termInfo = eTermInfo::_new(t.ctx, *at);
  auto* applicationInfo = eApplicationInfo::_new(t.ctx, *at);
  auto* succeedInfo = eBaseTermInfo::_new_succeed(t.ctx, *at, false);
  const eTerm* target = translateTerm(t, left);
  setFactVarOrPropertyMark(t, target);
  const eTerm* value = translateTerm(t, right);
  const eTerm* assignment =
      make<eTerm::termApplication>(t.ctx, applicationInfo, target, eTree::makeList<const eTerm*>(t.ctx, {value}));
  return make<eTerm::factOperation>(t.ctx, termInfo, assignment, make<eFactLocation::noLocation>(t.ctx),
                                    make<eTerm::succeedTerm>(t.ctx, succeedInfo), eFactOperationKind::assertionZ);
}

// The operator applications (":=", "=", "=="); null for any other.
const eTerm* tryTranslateOperator(translation& t, const syntax::cursor* at, const yTerm* functor,
                                  List<const yTerm*> arguments) {
  auto* named = functor->as<yTerm::namedTerm>();
  if (!named || arguments.size() != 2) return nullptr;
  const yTerm* left = arguments.front();
  const yTerm* right = arguments.tail().front();
  if (named->name->identity == intern(u":=")) return translateTermApplication_AssignmentOperator(t, at, left, right);
  std::optional<bool> mustUnify = tryGetUnificationMode_byName(named->name->identity);
  if (!mustUnify) return nullptr;
  auto* info = eUnifyTermInfo::_new_user(t.ctx, *at, *mustUnify);
  const eTerm* first = translateTerm(t, left);
  const eTerm* second = translateTerm(t, right);
  return make<eTerm::unify>(t.ctx, info, first, second);
}

}  // namespace

std::optional<bool> tryGetUnificationMode_byName(Symbol name) {
  if (name == intern(u"=")) return false;
  if (name == intern(u"==")) return true;
  return std::nullopt;
}

const eTerm* translateTermApplication(translation& t, const syntax::cursor* at, const yTerm* functor,
                                      List<const yTerm*> arguments) {
  struct waiting {
    eApplicationInfo* info;
    const eTerm* functor;
    ListBuilder arguments;
  };
  std::vector<waiting> chain;
  const eTerm* done = nullptr;
  while (!done) {
    if ((done = tryTranslateOperator(t, at, functor, arguments))) break;
    checkDeprecatedBuiltinPredicateCall(t, at, functor, arguments);
    waiting application{eApplicationInfo::_new(t.ctx, *at), translateTerm(t, functor), ListBuilder(t.ctx.arena())};
    const yTerm* last = nullptr;
    for (const yTerm* argument : arguments) {
      if (last) application.arguments.append(translateTerm(t, last));
      last = argument;
    }
    auto* nested = last ? last->as<yTerm::termApplication>() : nullptr;
    if (nested) {
      chain.push_back(application);
      at = nested->cursor;
      functor = nested->functor;
      arguments = nested->arguments;
      continue;
    }
    if (last) application.arguments.append(translateTermList_LastElement(t, last));
    done = make<eTerm::termApplication>(t.ctx, application.info, application.functor,
                                        application.arguments.list<const eTerm*>());
  }
  while (!chain.empty()) {
    waiting& application = chain.back();
    application.arguments.append(done);
    done = make<eTerm::termApplication>(t.ctx, application.info, application.functor,
                                        application.arguments.list<const eTerm*>());
    chain.pop_back();
  }
  return done;
}

}  // namespace zrk::compiler::y2eTranslator

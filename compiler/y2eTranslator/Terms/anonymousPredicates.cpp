// Anonymous predicates: legal inside clauses and initialisers; their
// arguments, result and body are translated as a clause's.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;
using yTreeChecker::reportError;

bool isAnonymousPredicateOK(translation& t, const syntax::cursor* at, std::optional<List<const yTerm*>> arguments,
                            const yTerm* result, const yTerm* body) {
  if (!t.c.translator.isContextOK_anonymousPredicate()) {
    reportError(t.c, at, MessageKind::illegalUseOfAnonymousPredicate);
    return false;
  }
  if (!result->as<yTerm::noTerm>() || !body->as<yTerm::noTerm>()) return true;
  if (!arguments || arguments->empty()) {
    reportError(t.c, at, MessageKind::syntaxError);
    return false;
  }
  return true;
}

const eTerm* translateAnonymousPredicateTerm(translation& t, const syntax::cursor* at,
                                             std::optional<List<const yTerm*>> arguments, const yTerm* result,
                                             const yTerm* body) {
  if (!isAnonymousPredicateOK(t, at, arguments, result, body))
    return make<eTerm::succeedTerm>(t.ctx, eBaseTermInfo::_new_succeed(t.ctx, *at, false));
  auto* info = eAnonymousPredicateTermInfo::_new(t.ctx, *at, t.c.translator.equitantPredicateName);
  termContextScope inClause(t.c.translator, termContext::tc_Clause);
  std::optional<List<const eTerm*>> translatedArguments;
  if (arguments) translatedArguments = translateTermList(t, *arguments);
  const eTerm* translatedResult = translateTerm(t, result);
  const eTerm* translatedBody = noTerm2succeed(t, at, translateTerm(t, body));
  return make<eTerm::anonymousPredicateTerm>(t.ctx, info, translatedArguments, translatedResult, translatedBody);
}

}  // namespace zrk::compiler::y2eTranslator

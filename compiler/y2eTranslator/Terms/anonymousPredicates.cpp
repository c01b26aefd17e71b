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

bool isAnonymousPredicateOK(y2eRun& r, const syntax::cursor* at, std::optional<List<const yTerm*>> arguments,
                            const yTerm* result, const yTerm* body) {
  if (!r.state.isContextOK_anonymousPredicate()) {
    reportError(r.c, at, MessageKind::illegalUseOfAnonymousPredicate);
    return false;
  }
  if (!result->as<yTerm::noTerm>() || !body->as<yTerm::noTerm>()) return true;
  if (!arguments || arguments->empty()) {
    reportError(r.c, at, MessageKind::syntaxError);
    return false;
  }
  return true;
}

const eTerm* translateAnonymousPredicateTerm(y2eRun& r, const syntax::cursor* at,
                                             std::optional<List<const yTerm*>> arguments, const yTerm* result,
                                             const yTerm* body) {
  if (!isAnonymousPredicateOK(r, at, arguments, result, body))
    return make<eTerm::succeedTerm>(r.ctx, eBaseTermInfo::_new_succeed(r.ctx, *at, false));
  auto* info = eAnonymousPredicateTermInfo::_new(r.ctx, *at, r.state.equitantPredicateName);
  termContextScope inClause(r.state, termContext::tc_Clause);
  std::optional<List<const eTerm*>> translatedArguments;
  if (arguments) translatedArguments = translateTermList(r, *arguments);
  const eTerm* translatedResult = translateTerm(r, result);
  const eTerm* translatedBody = noTerm2succeed(r, at, translateTerm(r, body));
  return make<eTerm::anonymousPredicateTerm>(r.ctx, info, translatedArguments, translatedResult, translatedBody);
}

}  // namespace zrk::compiler::y2eTranslator

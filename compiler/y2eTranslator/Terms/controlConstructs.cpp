// Or-else, try-catch-finally and type expressions standing as terms.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/parser/yTools.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;
using yTreeChecker::reportError;

namespace {

void validateYTypeExpression_forTypeExpressionTerm(y2eRun& r, const yTypeExpression* type) {
  auto* application = type->as<yTypeExpression::typeApplication>();
  if (!application) return;
  validateYTypeExpression_forTypeExpressionTerm(r, application->base);
  yTreeChecker::checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(r.c, application->arguments);
}

// The range a handler covers: from the start of the protected term to the
// end of the handler, for the last handler to the end of the try.
syntax::cursor mk_tryHandlerCursor(y2eRun& r, const syntax::cursor* handler, const eTerm* protectedTerm, bool isLast,
                                   const syntax::cursor* tryCursor) {
  syntax::cursor* end = const_cast<syntax::cursor*>(handler);
  if (isLast)
    end = basicTypes::_createCursor(r.ctx.arena(), handler->file(), handler->start(), tryCursor->where.end,
                                    handler->preComments, handler->postComments);
  syntax::cursor from = eTools::getCursor_eTerm(protectedTerm);
  return *basicTypes::_fromToCursor(r.ctx.arena(), &from, end);
}

bool isVariableOkForCatchFilter(const eLocation* location) {
  return location->kind == eLocation::Kind::variableName || location->kind == eLocation::Kind::anonymous;
}

const eTerm* translateTryHandler(y2eRun& r, const syntax::cursor* at, const eTerm* protectedTerm,
                                 const yTryHandler* handler, bool isLast) {
  if (auto* catching = handler->as<yTryHandler::catchHandler>()) {
    const eLocation* filter = translateTryHandlerCatchFilter_withCheck(r, catching->exception);
    const eTerm* body = translateTerm(r, catching->handler);
    syntax::cursor range = mk_tryHandlerCursor(r, catching->cursor, protectedTerm, isLast, at);
    return make<eTerm::trapTerm>(r.ctx, eFormulaInfo::_new(r.ctx, range), protectedTerm, filter, body);
  }
  auto* finally = handler->as<yTryHandler::finallyHandler>();
  const eTerm* finalPart = translateTerm(r, finally->finalPart);
  syntax::cursor range = mk_tryHandlerCursor(r, finally->cursor, protectedTerm, isLast, at);
  return make<eTerm::finallyTerm>(r.ctx, eFormulaInfo::_new(r.ctx, isLast ? *at : range), protectedTerm, finalPart);
}

}  // namespace

const eTerm* translateOrElseTerm(y2eRun& r, const syntax::cursor* at, const yTerm* left, const yTerm* right) {
  const syntax::cursor* leftCursor = yTools::_getCursor_yTerm(left);
  const eTerm* first = translateTerm(r, left);
  const eTerm* second = translateTerm(r, right);
  const eTerm* firstOnly = make<eTerm::andTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *leftCursor), first,
                                                make<eTerm::cutTerm>(r.ctx, eBaseTermInfo::_new(r.ctx, *leftCursor)));
  return make<eTerm::cutScope>(r.ctx, eFormulaInfo::_new(r.ctx, *at),
                               make<eTerm::orTerm>(r.ctx, eFormulaInfo::_new(r.ctx, *leftCursor), firstOnly, second));
}

const eTerm* translateTypeExpressionTerm(y2eRun& r, const yTypeExpression* type) {
  auto* info = eBaseInfo::_new(r.ctx, *yTools::_getCursor_yTypeExpression(type));
  validateYTypeExpression_forTypeExpressionTerm(r, type);
  return make<eTerm::typeExpressionTerm>(r.ctx, info, translateTypeExpression(r, type));
}

const eTerm* translateTryCatchTerm(y2eRun& r, const syntax::cursor* at, const yTerm* body,
                                   List<const yTryHandler*> handlers) {
  if (!r.state.isInsideClause() || handlers.empty()) {
    reportError(r.c, at, MessageKind::syntaxError);
    return make<eTerm::succeedTerm>(r.ctx, eBaseTermInfo::_new_succeed(r.ctx, *at, false));
  }
  const eTerm* built = translateTerm(r, body);
  for (auto it = handlers.begin(); it != handlers.end();) {
    const yTryHandler* handler = *it;
    bool isLast = ++it == handlers.end();
    built = translateTryHandler(r, at, built, handler, isLast);
  }
  return built;
}

const eLocation* translateTryHandlerCatchFilter_withCheck(y2eRun& r, const yTerm* filter) {
  const eTerm* translated = translateTerm(r, filter);
  if (auto* location = translated->as<eTerm::location>(); location && isVariableOkForCatchFilter(location->value))
    return location->value;
  syntax::cursor at = eTools::getCursor_eTerm(translated);
  r.c.messages.errorAndContinue(at.where,
                                message(MessageKind::tokenExpected, {std::u16string(u"named or anonymous variable")}));
  return make<eLocation::anonymous>(r.ctx, eVariableInfo::_new(r.ctx, at));
}

}  // namespace zrk::compiler::y2eTranslator

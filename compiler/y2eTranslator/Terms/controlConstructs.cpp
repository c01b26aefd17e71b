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

void validateYTypeExpression_forTypeExpressionTerm(translation& t, const yTypeExpression* type) {
  auto* application = type->as<yTypeExpression::typeApplication>();
  if (!application) return;
  validateYTypeExpression_forTypeExpressionTerm(t, application->base);
  yTreeChecker::checkFormalArgumentList_HasOnlyUnnamedTypeExpressions(t.c, application->arguments);
}

// The range a handler covers: from the start of the protected term to the
// end of the handler, for the last handler to the end of the try.
syntax::cursor mk_tryHandlerCursor(translation& t, const syntax::cursor* handler, const eTerm* protectedTerm,
                                   bool isLast, const syntax::cursor* tryCursor) {
  syntax::cursor* end = const_cast<syntax::cursor*>(handler);
  if (isLast)
    end = basicTypes::_createCursor(t.ctx.arena(), handler->file(), handler->start(), tryCursor->where.end,
                                    handler->preComments, handler->postComments);
  syntax::cursor from = eTools::getCursor_eTerm(protectedTerm);
  return *basicTypes::_fromToCursor(t.ctx.arena(), &from, end);
}

bool isVariableOkForCatchFilter(const eLocation* location) {
  return location->kind == eLocation::Kind::variableName || location->kind == eLocation::Kind::anonymous;
}

const eTerm* translateTryHandler(translation& t, const syntax::cursor* at, const eTerm* protectedTerm,
                                 const yTryHandler* handler, bool isLast) {
  if (auto* catching = handler->as<yTryHandler::catchHandler>()) {
    const eLocation* filter = translateTryHandlerCatchFilter_withCheck(t, catching->exception);
    const eTerm* body = translateTerm(t, catching->handler);
    syntax::cursor range = mk_tryHandlerCursor(t, catching->cursor, protectedTerm, isLast, at);
    return make<eTerm::trapTerm>(t.ctx, eFormulaInfo::_new(t.ctx, range), protectedTerm, filter, body);
  }
  auto* finally = handler->as<yTryHandler::finallyHandler>();
  const eTerm* finalPart = translateTerm(t, finally->finalPart);
  syntax::cursor range = mk_tryHandlerCursor(t, finally->cursor, protectedTerm, isLast, at);
  return make<eTerm::finallyTerm>(t.ctx, eFormulaInfo::_new(t.ctx, isLast ? *at : range), protectedTerm, finalPart);
}

}  // namespace

const eTerm* translateOrElseTerm(translation& t, const syntax::cursor* at, const yTerm* left, const yTerm* right) {
  const syntax::cursor* leftCursor = yTools::_getCursor_yTerm(left);
  const eTerm* first = translateTerm(t, left);
  const eTerm* second = translateTerm(t, right);
  const eTerm* firstOnly = make<eTerm::andTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *leftCursor), first,
                                                make<eTerm::cutTerm>(t.ctx, eBaseTermInfo::_new(t.ctx, *leftCursor)));
  return make<eTerm::cutScope>(t.ctx, eFormulaInfo::_new(t.ctx, *at),
                               make<eTerm::orTerm>(t.ctx, eFormulaInfo::_new(t.ctx, *leftCursor), firstOnly, second));
}

const eTerm* translateTypeExpressionTerm(translation& t, const yTypeExpression* type) {
  auto* info = eBaseInfo::_new(t.ctx, *yTools::_getCursor_yTypeExpression(type));
  validateYTypeExpression_forTypeExpressionTerm(t, type);
  return make<eTerm::typeExpressionTerm>(t.ctx, info, translateTypeExpression(t, type));
}

const eTerm* translateTryCatchTerm(translation& t, const syntax::cursor* at, const yTerm* body,
                                   List<const yTryHandler*> handlers) {
  if (!t.c.translator.isInsideClause() || handlers.empty()) {
    reportError(t.c, at, MessageKind::syntaxError);
    return make<eTerm::succeedTerm>(t.ctx, eBaseTermInfo::_new_succeed(t.ctx, *at, false));
  }
  const eTerm* built = translateTerm(t, body);
  for (auto it = handlers.begin(); it != handlers.end();) {
    const yTryHandler* handler = *it;
    bool isLast = ++it == handlers.end();
    built = translateTryHandler(t, at, built, handler, isLast);
  }
  return built;
}

const eLocation* translateTryHandlerCatchFilter_withCheck(translation& t, const yTerm* filter) {
  const eTerm* translated = translateTerm(t, filter);
  if (auto* location = translated->as<eTerm::location>(); location && isVariableOkForCatchFilter(location->value))
    return location->value;
  syntax::cursor at = eTools::getCursor_eTerm(translated);
  t.c.messages.errorAndContinue(at.where,
                                message(MessageKind::tokenExpected, {std::u16string(u"named or anonymous variable")}));
  return make<eLocation::anonymous>(t.ctx, eVariableInfo::_new(t.ctx, at));
}

}  // namespace zrk::compiler::y2eTranslator

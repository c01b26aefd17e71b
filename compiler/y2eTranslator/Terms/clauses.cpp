// One clause: head name, head arguments, return value and body.
#include "compiler/api/basicTypes.h"
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/eBaseInfo.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;
using eTree::make;

namespace {

// The clause name; a head written without parentheses is c535.
const eClauseName* translateHeadName(y2eRun& r, const yClauseHead* head, const syntax::cursor*& nameCursor) {
  const yName* name;
  if (auto* bare = head->as<yClauseHead::clauseHeadWithoutArguments>()) {
    name = bare->name;
    yTreeChecker::reportError(r.c, name->cursor, MessageKind::missingParentheses, {std::u16string(name->text)});
  } else {
    name = head->as<yClauseHead::clauseHead>()->name;
  }
  nameCursor = name->cursor;
  return make<eClauseName>(r.ctx, eBaseInfo::_new(r.ctx, *name->cursor), name->identity, name->text);
}

List<const eTerm*> translateHeadParameters(y2eRun& r, const yClauseHead* head) {
  if (auto* withArguments = head->as<yClauseHead::clauseHead>()) return translateTermList(r, withArguments->arguments);
  return {};
}

}  // namespace

syntax::cursor mk_ClauseCursor(y2eRun& r, const syntax::cursor* nameCursor, const yEndClause* end) {
  auto* dot = end->as<yEndClause::dot>();
  if (!dot) return *nameCursor;
  Arena& arena = r.ctx.arena();
  return *basicTypes::_createCursor(arena, nameCursor->file(), nameCursor->start(), dot->cursor->end(),
                                    concat(arena, nameCursor->preComments, dot->cursor->preComments),
                                    concat(arena, nameCursor->postComments, dot->cursor->postComments));
}

const eClause* translateClause(y2eRun& r, const yClause* clause) {
  r.state.context = termContext::tc_Clause;
  const syntax::cursor* nameCursor = nullptr;
  const eClauseName* name = translateHeadName(r, clause->head, nameCursor);
  syntax::cursor clauseCursor = mk_ClauseCursor(r, nameCursor, clause->end);
  auto* info = eClauseInfo::_new(r.ctx, clauseCursor);
  List<const eTerm*> head = translateHeadParameters(r, clause->head);
  const eTerm* result = translateTerm(r, clause->value);
  const eTerm* body = noTerm2succeed(r, &clauseCursor, translateTerm(r, clause->body));
  if (auto* succeed = body->as<eTerm::succeedTerm>()) succeed->info->isDiagnosticsEnabled(true);
  r.state.context = termContext::tc_None;
  return make<eClause>(r.ctx, info, name, head, result, body);
}

}  // namespace zrk::compiler::y2eTranslator

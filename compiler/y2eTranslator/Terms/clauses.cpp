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
const eClauseName* translateHeadName(translation& t, const yClauseHead* head, const syntax::cursor*& nameCursor) {
  const yName* name;
  if (auto* bare = head->as<yClauseHead::clauseHeadWithoutArguments>()) {
    name = bare->name;
    yTreeChecker::reportError(t.c, name->cursor, MessageKind::missingParentheses, {std::u16string(name->text)});
  } else {
    name = head->as<yClauseHead::clauseHead>()->name;
  }
  nameCursor = name->cursor;
  return make<eClauseName>(t.ctx, eBaseInfo::_new(t.ctx, *name->cursor), name->identity, name->text);
}

List<const eTerm*> translateHeadParameters(translation& t, const yClauseHead* head) {
  if (auto* withArguments = head->as<yClauseHead::clauseHead>()) return translateTermList(t, withArguments->arguments);
  return {};
}

}  // namespace

syntax::cursor mk_ClauseCursor(translation& t, const syntax::cursor* nameCursor, const yEndClause* end) {
  auto* dot = end->as<yEndClause::dot>();
  if (!dot) return *nameCursor;
  Arena& arena = t.ctx.arena();
  return *basicTypes::_createCursor(arena, nameCursor->file(), nameCursor->start(), dot->cursor->end(),
                                    concat(arena, nameCursor->preComments, dot->cursor->preComments),
                                    concat(arena, nameCursor->postComments, dot->cursor->postComments));
}

const eClause* translateClause(translation& t, const yClause* clause) {
  t.c.translator.context = termContext::tc_Clause;
  const syntax::cursor* nameCursor = nullptr;
  const eClauseName* name = translateHeadName(t, clause->head, nameCursor);
  syntax::cursor clauseCursor = mk_ClauseCursor(t, nameCursor, clause->end);
  auto* info = eClauseInfo::_new(t.ctx, clauseCursor);
  List<const eTerm*> head = translateHeadParameters(t, clause->head);
  const eTerm* result = translateTerm(t, clause->value);
  const eTerm* body = noTerm2succeed(t, &clauseCursor, translateTerm(t, clause->body));
  if (auto* succeed = body->as<eTerm::succeedTerm>()) succeed->info->isDiagnosticsEnabled(true);
  t.c.translator.context = termContext::tc_None;
  return make<eClause>(t.ctx, info, name, head, result, body);
}

}  // namespace zrk::compiler::y2eTranslator

// Monitor entry guards: a guard declaration waits for the next clause
// family added and is stored in each of its clauses.
#include "compiler/compiler/compilation.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/eTreeContext.h"
#include "compiler/y2eTranslator/Terms/termsSupport.h"
#include "compiler/y2eTranslator/translatorState.h"
#include "compiler/y2eTranslator/yTreeChecker.h"
#include "compiler/y2eTranslator/yTreeCheckerReport.h"

namespace zrk::compiler::y2eTranslator {

using namespace yTree;

namespace {

const yClauseHead::clauseHead_asGuardDeclaration* guardHead(const yClause* guard) {
  return guard->head->as<yClauseHead::clauseHead_asGuardDeclaration>();
}

void errorReport_unexpectedGuardDeclaration(translation& t, const yClause* guard) {
  const yName* name = guardHead(guard)->name;
  yTreeChecker::reportError(t.c, name->cursor, MessageKind::unexpectedEntryGuardDeclaration,
                            {std::u16string(name->text)});
}

void translateGuardDeclaration(translation& t, const yName* name, List<const eClause*> family, const yTerm* guard) {
  if (!yTreeChecker::validateGuardTerm(t.c, guard)) return;
  const eTerm* translated = translateTerm_inContext(t, guard, termContext::tc_Clause);
  eClauseInfo::entryGuardInfo info{t.ctx.keepCursor(*name->cursor), name->identity, t.ctx.keepText(name->text),
                                   translated};
  for (const eClause* clause : family) clause->info->entryGuardInfoOpt(info);
}

}  // namespace

void saveGuardDeclaration_withCheck(translation& t, const yClause* guard) {
  if (const yClause* pending = t.c.translator.currentEntryGuard_Y) {
    errorReport_unexpectedGuardDeclaration(t, pending);
    yTreeChecker::reportSeeAlso(t.c, guardHead(guard)->name->cursor);
  }
  t.c.translator.currentEntryGuard_Y = guard;
}

void checkGuardEntry_IfAny(translation& t, List<const eClause*> family) {
  const yClause* pending = t.c.translator.currentEntryGuard_Y;
  if (!pending) return;
  auto* head = guardHead(pending);
  translateGuardDeclaration(t, head->name, family, head->guard);
  t.c.translator.currentEntryGuard_Y = nullptr;
}

void ensure_noGuardDeclarationRemains(translation& t) {
  const yClause* pending = t.c.translator.currentEntryGuard_Y;
  if (!pending) return;
  errorReport_unexpectedGuardDeclaration(t, pending);
  // Reported once: left pending it would be reported again or attached to
  // a family of the next section.
  t.c.translator.currentEntryGuard_Y = nullptr;
}

}  // namespace zrk::compiler::y2eTranslator

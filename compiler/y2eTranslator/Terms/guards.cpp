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

void errorReport_unexpectedGuardDeclaration(y2eRun& r, const yClause* guard) {
  const yName* name = guardHead(guard)->name;
  yTreeChecker::reportError(r.c, name->cursor, MessageKind::unexpectedEntryGuardDeclaration,
                            {std::u16string(name->text)});
}

void translateGuardDeclaration(y2eRun& r, const yName* name, const std::vector<const eClause*>& family,
                               const yTerm* guard) {
  if (!yTreeChecker::validateGuardTerm(r.c, guard)) return;
  const eTerm* translated = translateTerm_inContext(r, guard, termContext::tc_Clause);
  eClauseInfo::entryGuardInfo info{r.ctx.keepCursor(*name->cursor), name->identity, r.ctx.keepText(name->text),
                                   translated};
  for (const eClause* clause : family) clause->info->entryGuardInfoOpt(info);
}

}  // namespace

void saveGuardDeclaration_withCheck(y2eRun& r, const yClause* guard) {
  if (const yClause* pending = r.state.currentEntryGuard_Y) {
    errorReport_unexpectedGuardDeclaration(r, pending);
    yTreeChecker::reportSeeAlso(r.c, guardHead(guard)->name->cursor);
  }
  r.state.currentEntryGuard_Y = guard;
}

void checkGuardEntry_IfAny(y2eRun& r, const std::vector<const eClause*>& family) {
  const yClause* pending = r.state.currentEntryGuard_Y;
  if (!pending) return;
  auto* head = guardHead(pending);
  translateGuardDeclaration(r, head->name, family, head->guard);
  r.state.currentEntryGuard_Y = nullptr;
}

void ensure_noGuardDeclarationRemains(y2eRun& r) {
  const yClause* pending = r.state.currentEntryGuard_Y;
  if (!pending) return;
  errorReport_unexpectedGuardDeclaration(r, pending);
  // Reported once: left pending it would be reported again or attached to
  // a family of the next section.
  r.state.currentEntryGuard_Y = nullptr;
}

}  // namespace zrk::compiler::y2eTranslator

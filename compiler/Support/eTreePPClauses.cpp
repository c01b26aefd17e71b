// Clause families, clauses and the term references printed after a clause.
#include "compiler/Support/eTreePP.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

namespace {

uint32_t checkedIncrement(uint32_t value) {
  if (value == UINT32_MAX) runTimeErrors::raiseIntegralOverflow();
  return value + 1;
}

}  // namespace

void eTreePP::pp_eClauseFamily(List<const eClause*> clauses) {
  if (clauses.empty()) return;
  nl();
  start(K::all, true);
  write(u"clauses");
  lpp_MonitorEntryGuardIfAny(clauses);
  for (const eClause* clause : clauses) pp_eClause(clause);
  stop();
}

void eTreePP::lpp_MonitorEntryGuardIfAny(List<const eClause*> clauses) {
  const auto& guard = clauses.front()->info->entryGuardInfoOpt();
  if (!guard) return;
  nl();
  write(guard->name);
  write(u" guard ");
  pp_eTerm(guard->guard);
  write(u".\n");
}

void eTreePP::pp_eClause(const eClause* clause) {
  nl();
  lpp_eClause2(clause);
  lpp_TermRef();
  write(u".\n");
}

void eTreePP::lpp_eClause2(const eClause* clause) {
  if (clause->body->as<eTerm::noTerm>()) {
    lpp_eClauseExBody(clause);
    return;
  }
  start(K::all, true);
  lpp_eClauseExBody(clause);
  write(u" :- \n");
  pp_eTerm(clause->body);
  stop();
}

void eTreePP::lpp_eClauseExBody(const eClause* clause) {
  if (clause->result->as<eTerm::noTerm>()) {
    lpp_eClauseHead(clause);
    return;
  }
  start(K::allOrNone, true);
  lpp_eClauseHead(clause);
  write(u" = \n");
  pp_eTerm(clause->result);
  stop();
}

void eTreePP::lpp_eClauseHead(const eClause* clause) {
  if (clause->head.empty()) {
    write(clause->name->string);
    write(u"()");
    return;
  }
  start(K::byNeed, true);
  write(clause->name->string);
  write(u"(");
  stream_->writeSeparated(clause->head, u", \n", [this](const eTerm* t) { pp_eTerm(t); });
  write(u")");
  stop();
}

void eTreePP::lpp_termReference(eTermReferenceInfo* reference) {
  uint32_t id = 0;
  uint32_t count = 1;
  for (auto it = termReferences_.begin(); it != termReferences_.end(); ++it) {
    if (it->reference != reference) continue;
    id = it->id;
    count = checkedIncrement(it->count);
    termReferences_.erase(it);
    break;
  }
  if (id == 0) {
    id = nextId_;
    nextId_ = checkedIncrement(nextId_);
  }
  termReferences_.push_back({id, reference, count});
  writef(u"<<<%u>>>", id);
}

void eTreePP::lpp_TermRef() {
  while (!termReferences_.empty()) {
    termReferenceEntry entry = termReferences_.front();
    termReferences_.erase(termReferences_.begin());
    nl();
    nl();
    start(K::all, true);
    writef(u"<<<%u>>> :- \t%% %u reference(s)\n", entry.id, entry.count);
    start(K::all);
    pp_eTerm(entry.reference->term());
    stop();
    stop();
  }
}

}  // namespace zrk::compiler

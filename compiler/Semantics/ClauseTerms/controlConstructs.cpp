// The control constructs: each part is visited as a formula with the
// formulas it takes out placed around it, so nothing extracted inside a
// construct leaves it. A conjunction's and a disjunction's sides start
// from the empty state of the incoming mode (a head argument's from
// emptyOutState), every other construct's parts from emptyInState; the
// state comes out as it went in, but for a term reference.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

const eTerm* disjunction(eTreeContext& ctx, const eTerm* a, const eTerm* b) {
  syntax::cursor from = eTools::getCursor_eTerm(a);
  syntax::cursor to = eTools::getCursor_eTerm(b);
  return eTree::make<eTerm::orTerm>(ctx, eFormulaInfo::_new(ctx, *basicTypes::_fromToCursor(ctx.arena(), &from, &to)),
                                    a, b);
}

}  // namespace

// A chain of conjunctions and disjunctions, nested either way, is walked
// with a stack of its own: its inner links would each start their sides
// from the same empty state and add nothing around them, so only the
// sides that are no link are visited, left to right, each encapsulated.
const eTerm* clauseTermVisitor::visit_andTerm(eFormulaInfo*, const eTerm* first, const eTerm* second, state& st) {
  return visitChain(true, first, second, _state2emptyState(st));
}

const eTerm* clauseTermVisitor::visit_orTerm(eFormulaInfo*, const eTerm* first, const eTerm* second, state& st) {
  return visitChain(false, first, second, _state2emptyState(st));
}

const eTerm* clauseTermVisitor::visitChain(bool isAnd, const eTerm* first, const eTerm* second, const state& start) {
  // A task visits a term (join == none) or joins the last two results.
  enum class join : uint8_t { none, conjunction, disjunction };
  struct task {
    join kind;
    const eTerm* term;
  };
  std::vector<task> tasks{{isAnd ? join::conjunction : join::disjunction, nullptr}, {join::none, second},
                          {join::none, first}};
  std::vector<const eTerm*> results;
  while (!tasks.empty()) {
    task next = tasks.back();
    tasks.pop_back();
    if (next.kind == join::none) {
      if (auto* a = next.term->as<eTerm::andTerm>())
        tasks.insert(tasks.end(), {{join::conjunction, nullptr}, {join::none, a->second}, {join::none, a->first}});
      else if (auto* o = next.term->as<eTerm::orTerm>())
        tasks.insert(tasks.end(), {{join::disjunction, nullptr}, {join::none, o->second}, {join::none, o->first}});
      else
        results.push_back(_doVisitEncapsulatedTerm(next.term, start));
      continue;
    }
    const eTerm* b = results.back();
    results.pop_back();
    const eTerm* a = results.back();
    results.back() = next.kind == join::conjunction ? _termSimpleAND(context(), a, b) : disjunction(context(), a, b);
  }
  return results.back();
}

const eTerm* clauseTermVisitor::visit_cutScope(eFormulaInfo* info, const eTerm* body, state&) {
  return eTree::make<eTerm::cutScope>(context(), info, _doVisitEncapsulatedTerm(body, emptyInState()));
}

const eTerm* clauseTermVisitor::visit_notTerm(eFormulaInfo* info, const eTerm* goal, state&) {
  return eTree::make<eTerm::notTerm>(context(), info, _doVisitEncapsulatedTerm(goal, emptyInState()));
}

const eTerm* clauseTermVisitor::visit_toBooleanOperation(eTermInfo* info, const eTerm* goal, state&) {
  return eTree::make<eTerm::toBooleanOperation>(context(), info, _doVisitEncapsulatedTerm(goal, emptyInState()));
}

const eTerm* clauseTermVisitor::visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body, state&) {
  const eTerm* generator2 = _doVisitEncapsulatedTerm(generator, emptyInState());
  return eTree::make<eTerm::foreachTerm>(context(), info, generator2, _doVisitEncapsulatedTerm(body, emptyInState()));
}

const eTerm* clauseTermVisitor::visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                                               const eTerm* handler, state&) {
  const eTerm* body2 = _doVisitEncapsulatedTerm(body, emptyInState());
  state errorState = emptyInState();
  const eLocation* catch2 = default_visit_eLocation(catchLocation, errorState);
  if (errorState != emptyInState())
    context().internalErrorAtProgramTree(u"state(stateNM_in, noTerm, noTerm, none, unify)");
  return eTree::make<eTerm::trapTerm>(context(), info, body2, catch2,
                                      _doVisitEncapsulatedTerm(handler, emptyInState()));
}

const eTerm* clauseTermVisitor::visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally,
                                                  state&) {
  const eTerm* body2 = _doVisitEncapsulatedTerm(body, emptyInState());
  return eTree::make<eTerm::finallyTerm>(context(), info, body2, _doVisitEncapsulatedTerm(finally, emptyInState()));
}

// Every occurrence visits the referenced term again; the rewritten term
// replaces it in the shared information, so every reference sees it.
const eTerm* clauseTermVisitor::visit_termReference(eTermReferenceInfo* info, state& st) {
  info->term(_visit_eTerm(info->term(), st));
  info->resetVisitLabel();
  return eTree::make<eTerm::termReference>(context(), info);
}

}  // namespace zrk::compiler::semantics

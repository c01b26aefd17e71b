// If-then-else values. Where an if-then-else stands as one side of a
// unification or a bind whose other side is a variable (the outdoor
// location), it becomes a formula whose branches connect their values to
// that variable. Anywhere else a new variable "?ITE#n" takes its place and
// the formula connecting that variable goes into the state, before the
// term that needs the value (prefix, in a body) or after it (suffix, in
// heads and return values). A findall whose template needs such a variable
// computes it in its goal, once per solution.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Support/message.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eUnifyTermInfo.h"
#include "compiler/eTree/Copy/termCopy.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/sourceCursors.h"

namespace zrk::compiler::semantics {

namespace {

constexpr std::u16string_view iteVariablePrefix = u"?ITE";

bool producesNoCode(const eTerm* branch) {
  if (branch->kind == eTerm::Kind::noTerm) return true;
  auto* succeed = branch->as<eTerm::succeedTerm>();
  return succeed && !succeed->info->needsCodesGeneration();
}

state stateWith(const state& st, std::optional<const eTerm*> outdoor, unifyOrBind kind) {
  return {st.normalizeMode, st.prefixTerm, st.suffixTerm, outdoor, kind};
}

}  // namespace

// The value V connected to the target T at the cursor of the branch as
// written: a bind of T's location, or a (must-)unification with T.
const eTerm* clauseTermVisitor::connectValue(const eTerm* value, const eTerm* target, unifyOrBind kind,
                                             const syntax::cursor& at) {
  eTreeContext& ctx = context();
  if (kind == unifyOrBind::bind) {
    auto* location = target->as<eTerm::location>();
    if (!location) ctx.internalErrorAtProgramTree(u"location(_, OutdoorVariable)");
    return eTree::make<eTerm::bind>(ctx, eBaseInfo::_new(ctx, at), eTools::copyLocation(ctx, location->value), value);
  }
  return eTree::make<eTerm::unify>(ctx, eUnifyTermInfo::_new(ctx, at, kind == unifyOrBind::mustUnify),
                                   eTools::copyTerm(ctx, target), value);
}

bool clauseTermVisitor::validateIfThenElseExpression(const eTerm* then, const eTerm* else_) {
  const eTerm* empty = producesNoCode(then) ? then : producesNoCode(else_) ? else_ : nullptr;
  if (!empty) return true;
  linker_.messages().errorAndContinue(
      eTools::getCursor_eTerm(empty).where,
      message(MessageKind::tokenExpected, {std::u16string(u"<expression> in both branches of if-then-else")}));
  return false;
}

// A condition is a formula of its own: what its visit takes out has no
// place to go, so it is a syntax error.
const eTerm* clauseTermVisitor::_doVisitIfThenElseTerm_formula(const eTerm* condition) {
  arityFor noArity(linker_, -1);
  state st = emptyInState();
  const eTerm* visited = _visit_eTerm(condition, st);
  if (st != emptyInState())
    linker_.messages().errorAndContinue(eTools::getCursor_eTerm(visited).where, message(MessageKind::syntaxError));
  return visited;
}

const eTerm* clauseTermVisitor::visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                                     const eTerm* else_, state& st) {
  eTreeContext& ctx = context();
  if (!linker_.currentIsExpression || !validateIfThenElseExpression(then, else_)) {
    const eTerm* condition2 = _doVisitIfThenElseTerm_formula(condition);
    const eTerm* then2 = _doVisitEncapsulatedTerm(then, emptyInState());
    return eTree::make<eTerm::ifThenElseTerm>(ctx, info, condition2, then2,
                                              _doVisitEncapsulatedTerm(else_, emptyInState()));
  }
  flagsFor asFormula(linker_, false, linker_.isDisabled_teTerm);
  arityFor noArity(linker_, -1);
  const eTerm* condition2 = _doVisitIfThenElseTerm_formula(condition);
  const unifyOrBind kind = st.connectKind;
  if (st.outdoorLocationOpt) {
    const eTerm* outdoor = *st.outdoorLocationOpt;
    const eTerm* then2 = _doVisitThenOrElsePart_outdoorLocation(then, outdoor, kind, st);
    const eTerm* else2 = _doVisitThenOrElsePart_outdoorLocation(else_, outdoor, kind, st);
    return eTree::make<eTerm::ifThenElseTerm>(ctx, info, condition2, then2, else2);
  }
  const syntax::cursor& at = info->getCursor();
  const eTerm* variable = eTree::make<eTerm::location>(ctx, eTermInfo::_new(ctx, at),
                                                       eTools::mk_internalVariable(ctx, at, iteVariablePrefix));
  ++linker_.iteClauseVariableCount;
  const eTerm* then2 = _doVisitThenOrElsePart_locationITE(then, variable, kind, st);
  const eTerm* else2 = _doVisitThenOrElsePart_locationITE(else_, variable, kind, st);
  info->termContext(termContext::tctx_ifThenElseExpression);
  const eTerm* formula = eTree::make<eTerm::ifThenElseTerm>(ctx, info, condition2, then2, else2);
  if (st.normalizeMode == stateNormalizeMode::stateNM_in)
    st.prefixTerm = _termSimpleAND(ctx, st.prefixTerm, formula);
  else
    st.suffixTerm = _termSimpleAND(ctx, st.suffixTerm, formula);
  st.connectKind = kind;
  return variable;
}

// A nested if-then-else connects its branches to the same target.
const eTerm* clauseTermVisitor::visitNested(const eTerm* branch, const eTerm* target, unifyOrBind kind, state& st) {
  st = stateWith(st, target, kind);
  return _visit_expression(branch, true, st);
}

// A branch connected to the outdoor location keeps what its own visit
// takes out inside itself; a nested if-then-else connects to the same
// location.
const eTerm* clauseTermVisitor::_doVisitThenOrElsePart_outdoorLocation(const eTerm* branch, const eTerm* outdoor,
                                                                       unifyOrBind kind, state& st) {
  if (branch->as<eTerm::ifThenElseTerm>()) return visitNested(branch, outdoor, kind, st);
  state inner{st.normalizeMode, eTree::noTerm(), eTree::noTerm(), std::nullopt, kind};
  const syntax::cursor at = eTools::getCursor_eTerm(branch);
  const eTerm* value = _visit_expression(branch, true, inner);
  const eTerm* connected = _termSimpleAND(
      context(), _termSimpleAND(context(), inner.prefixTerm, connectValue(value, outdoor, kind, at)), inner.suffixTerm);
  st = {inner.normalizeMode, st.prefixTerm, st.suffixTerm, inner.outdoorLocationOpt, inner.connectKind};
  return connected;
}

// A branch connected to the if-then-else variable lets what its visit
// takes out join the enclosing state, ahead of the if-then-else itself; a
// nested if-then-else connects to the same variable and makes none.
const eTerm* clauseTermVisitor::_doVisitThenOrElsePart_locationITE(const eTerm* branch, const eTerm* variable,
                                                                   unifyOrBind kind, state& st) {
  if (branch->as<eTerm::ifThenElseTerm>()) return visitNested(branch, variable, kind, st);
  const syntax::cursor at = eTools::getCursor_eTerm(branch);
  st = stateWith(st, std::nullopt, kind);
  return connectValue(_visit_expression(branch, true, st), variable, kind, at);
}

const eTerm* clauseTermVisitor::visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value, state& st) {
  if (!st.outdoorLocationOpt && value->as<eTerm::ifThenElseTerm>()) {
    eTreeContext& ctx = context();
    const eTerm* outdoor =
        eTree::make<eTerm::location>(ctx, eTermInfo::_new(ctx, eTools::getCursor_eLocation(location)), location);
    st = stateWith(st, outdoor, unifyOrBind::bind);
    return _visit_expression(value, true, st);
  }
  return eTree::make<eTerm::bind>(context(), info, location, _visit_expression(value, true, st));
}

const eTerm* clauseTermVisitor::visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& st) {
  if (!st.outdoorLocationOpt) {
    const unifyOrBind kind = info->isMustUnify() ? unifyOrBind::mustUnify : unifyOrBind::unify;
    if (left->as<eTerm::location>() && right->as<eTerm::ifThenElseTerm>()) {
      st = stateWith(st, left, kind);
      return _visit_expression(right, true, st);
    }
    if (right->as<eTerm::location>() && left->as<eTerm::ifThenElseTerm>()) {
      st = stateWith(st, right, kind);
      return _visit_expression(left, true, st);
    }
  }
  const eTerm* left2 = _visit_expression(left, true, st);
  return eTree::make<eTerm::unify>(context(), info, left2, _visit_expression(right, true, st));
}

const eTerm* clauseTermVisitor::visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                                       state&) {
  eTreeContext& ctx = context();
  const uint32_t before = linker_.iteClauseVariableCount;
  state templateState = emptyOutState();
  const eTerm* template2 = _visit_expression(template_, true, templateState);
  if (linker_.iteClauseVariableCount > before && dependsOnNormalizedIfThenElseExpression_term(template2)) {
    auto* scope = goal->as<eTerm::cutScope>();
    if (!scope) ctx.internalErrorAtProgramTree(u"cutScope(_, OutTerm)");
    const eTerm* inner = _doVisitEncapsulatedTerm(scope->body, emptyInState());
    const eTerm* goal2 = eTree::make<eTerm::cutScope>(ctx, spanningFormulaInfo(ctx, inner, templateState.suffixTerm),
                                                      _termSimpleAND(ctx, inner, templateState.suffixTerm));
    return eTree::make<eTerm::findallOperation>(ctx, info, _termSimpleAND(ctx, templateState.prefixTerm, template2),
                                                goal2);
  }
  const eTerm* template3 = _combineTermAndState(linker_, template2, templateState);
  return eTree::make<eTerm::findallOperation>(ctx, info, template3, _doVisitEncapsulatedTerm(goal, emptyInState()));
}

// An if-then-else variable in a location, an application (functor or
// argument), or either side of a conjunction or disjunction; walked with a
// stack of its own, so a long list template takes no stack depth.
bool dependsOnNormalizedIfThenElseExpression_term(const eTerm* term) {
  std::vector<const eTerm*> pending{term};
  while (!pending.empty()) {
    const eTerm* next = pending.back();
    pending.pop_back();
    if (auto* location = next->as<eTerm::location>()) {
      auto* name = location->value->as<eLocation::variableName>();
      if (name && name->string.starts_with(iteVariablePrefix)) return true;
    } else if (auto* application = next->as<eTerm::termApplication>()) {
      pending.push_back(application->function);
      for (const eTerm* argument : application->arguments) pending.push_back(argument);
    } else if (auto* a = next->as<eTerm::andTerm>()) {
      pending.insert(pending.end(), {a->first, a->second});
    } else if (auto* o = next->as<eTerm::orTerm>()) {
      pending.insert(pending.end(), {o->first, o->second});
    }
  }
  return false;
}

}  // namespace zrk::compiler::semantics

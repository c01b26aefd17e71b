#include "compiler/eTree/Flatten/eTermFlattener.h"

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/eTreeInfo.h"

namespace zrk::compiler {

namespace {

using E = eTerm;
using eTree::make;

}  // namespace

eTermFlattener::state eTermFlattenerSupport::emptyState() { return {eTree::noTerm(), eTree::noTerm()}; }

eTermFlattener::state eTermFlattenerSupport::addPreTerm(const eTerm* preTerm, state current) {
  return {eTools::mk_andTerm(ctx_, preTerm, current.pre), current.post};
}

const eTerm* eTermFlattenerSupport::placeAround(const state& collected, const eTerm* term) {
  return eTools::mk_andTerm(ctx_, collected.pre, eTools::mk_andTerm(ctx_, term, collected.post));
}

// --- The standalone form and its loop -------------------------------------

const eTerm* eTermFlattenerSupport::visit_eTerm(const eTerm* term) {
  if (loops_.term.handOver(term)) return nullptr;
  return standaloneLoop(term);
}

const eTerm* eTermFlattenerSupport::default_visit_eTerm(const eTerm* term) {
  loops_.term.disarm();
  return standaloneLoop(term);
}

const eTerm* eTermFlattenerSupport::standaloneLoop(const eTerm* term) {
  std::size_t base = loops_.frames.size();
  const eTerm* result = standaloneOne(term);
  while (!result && loops_.term.takePending(term)) result = standaloneOne(term);
  return loops_.closeChains(base, result, [this](const rewriteLoops::chainFrame& frame, const eTerm* second) {
    return rewriteLoops::rebuilt(ctx_, frame, second);
  });
}

const eTerm* eTermFlattenerSupport::standaloneOne(const eTerm* term) {
  state collected = emptyState();
  enteringStateForm_ = term;
  const eTerm* flattened = self().visit_eTerm(term, collected);
  enteringStateForm_ = nullptr;
  // Handed over: a chain whose second operand the loop takes next; a
  // chain collects nothing.
  if (!flattened) return nullptr;
  return placeAround(collected, flattened);
}

const eTerm* eTermFlattenerSupport::flattenDirectly(const eTerm* term) {
  state collected = emptyState();
  const eTerm* flattened = self().visit_eTerm(term, collected);
  return placeAround(collected, flattened);
}

const eTerm* eTermFlattenerSupport::chain(eFormulaInfo* info, const eTerm* first, const eTerm* second, bool isAnd,
                                          bool direct) {
  rewriteLoops::chainFrame frame{info, self().visit_eTerm(first), isAnd};
  if (direct) loops_.term.arm(second);
  const eTerm* second2 = self().visit_eTerm(second);
  loops_.term.disarm();
  if (second2) return rewriteLoops::rebuilt(ctx_, frame, second2);
  loops_.frames.push_back(frame);
  return nullptr;
}

const eTerm* eTermFlattenerSupport::visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) {
  bool direct = loops_.armed == info;
  loops_.armed = nullptr;
  return chain(info, first, second, true, direct);
}

const eTerm* eTermFlattenerSupport::visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) {
  bool direct = loops_.armed == info;
  loops_.armed = nullptr;
  return chain(info, first, second, false, direct);
}

const eTerm* eTermFlattenerSupport::default_visit_andTerm(eFormulaInfo* info, const eTerm* first,
                                                          const eTerm* second) {
  return chain(info, first, second, true, false);
}

const eTerm* eTermFlattenerSupport::default_visit_orTerm(eFormulaInfo* info, const eTerm* first,
                                                         const eTerm* second) {
  return chain(info, first, second, false, false);
}

// --- The state form: the dispatcher ---------------------------------------

const eTerm* eTermFlattenerSupport::visit_eTerm(const eTerm* term, state& current) {
  bool direct = enteringStateForm_ == term;
  enteringStateForm_ = nullptr;
  return dispatch(term, current, direct);
}

const eTerm* eTermFlattenerSupport::default_visit_eTerm(const eTerm* term, state& current) {
  enteringStateForm_ = nullptr;
  return dispatch(term, current, false);
}

const eTerm* eTermFlattenerSupport::dispatch(const eTerm* term, state& s, bool direct) {
  return eTree::visit(term, [&](auto* node) -> const eTerm* {
    using A = std::remove_cvref_t<decltype(*node)>;
    if constexpr (std::is_same_v<A, E::noTerm>)
      return node;
    else if constexpr (std::is_same_v<A, E::failTerm> || std::is_same_v<A, E::succeedTerm> ||
                       std::is_same_v<A, E::cutTerm> || std::is_same_v<A, E::erroneousValue>)
      return make<A>(ctx_, node->info);
    else if constexpr (std::is_same_v<A, E::typeExpressionTerm>)
      return make<A>(ctx_, node->info, node->type);
    else if constexpr (std::is_same_v<A, E::typeLib>)
      return make<A>(ctx_, node->info, node->type, node->arguments);
    else if constexpr (std::is_same_v<A, E::cutScope>)
      return make<A>(ctx_, node->info, self().visit_eTerm(node->body));
    else if constexpr (std::is_same_v<A, E::andTerm> || std::is_same_v<A, E::orTerm>) {
      loops_.armed = direct ? node->info : nullptr;
      const eTerm* result = std::is_same_v<A, E::andTerm> ? self().visit_andTerm(node->info, node->first, node->second)
                                                          : self().visit_orTerm(node->info, node->first, node->second);
      loops_.armed = nullptr;
      return result;
    } else if constexpr (std::is_same_v<A, E::notTerm>)
      return self().visit_notTerm(node->info, node->goal);
    else if constexpr (std::is_same_v<A, E::ifThenElseTerm>)
      return self().visit_ifThenElseTerm(node->info, node->condition, node->then, node->else_);
    else if constexpr (std::is_same_v<A, E::foreachTerm>)
      return self().visit_forEach(node->info, node->generator, node->body);
    else if constexpr (std::is_same_v<A, E::toBooleanOperation>)
      return self().visit_toBooleanOperation(node->info, node->goal);
    else if constexpr (std::is_same_v<A, E::trapTerm>)
      return self().visit_trapTerm(node->info, node->body, node->catchLocation, node->handler);
    else if constexpr (std::is_same_v<A, E::finallyTerm>)
      return self().visit_finallyTerm(node->info, node->body, node->finally);
    else if constexpr (std::is_same_v<A, E::literalMatch>)
      return self().visit_literalMatch(node->info, node->location, node->literal, s);
    else if constexpr (std::is_same_v<A, E::commonCase>)
      return self().visit_commonCase(node->info, node->location, node->cases, node->otherwise, s);
    else if constexpr (std::is_same_v<A, E::functorMatch>)
      return self().visit_functorMatch(node->info, node->location, node->functor, s);
    else if constexpr (std::is_same_v<A, E::bind>)
      return self().visit_bind(node->info, node->location, node->value, s);
    else if constexpr (std::is_same_v<A, E::unify>)
      return self().visit_unify(node->info, node->left, node->right, s);
    else if constexpr (std::is_same_v<A, E::hasDomainTerm>)
      return self().visit_hasDomainTerm(node->info, node->type, node->term, s);
    else if constexpr (std::is_same_v<A, E::location>)
      return self().visit_location(node->info, node->value, s);
    else if constexpr (std::is_same_v<A, E::namedTerm>)
      return self().visit_namedTerm(node->info, node->scope, node->selector, s);
    else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
      return self().visit_objectSelectorApplication(node->info, node->object, node->selector, s);
    else if constexpr (std::is_same_v<A, E::termApplication>)
      return self().visit_termApplication(node->info, node->function, node->arguments, s);
    else if constexpr (std::is_same_v<A, E::box>)
      return self().visit_box(node->info, node->value, s);
    else if constexpr (std::is_same_v<A, E::unbox>)
      return self().visit_unbox(node->info, node->value, s);
    else if constexpr (std::is_same_v<A, E::factOperation>)
      return self().visit_factOperation(node->info, node->fact, node->factLocation, node->continuation,
                                        node->operationKind, s);
    else if constexpr (std::is_same_v<A, E::childThis>)
      return self().visit_childThis(node->info, node->location, s);
    else if constexpr (std::is_same_v<A, E::findallOperation>)
      return self().visit_findallOperation(node->info, node->template_, node->goal, s);
    else if constexpr (std::is_same_v<A, E::constant>)
      return self().visit_constant(node->info, node->literal, s);
    else if constexpr (std::is_same_v<A, E::boundnessOperation>)
      return self().visit_boundnessOperation(node->info, node->variable, node->symbol, node->string, s);
    else if constexpr (std::is_same_v<A, E::conversionOperation>)
      return self().visit_conversionOperation(node->info, node->type, node->term, s);
    else if constexpr (std::is_same_v<A, E::termReference>)
      return self().visit_termReference(node->info, s);
    else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>)
      return self().visit_anonymousPredicateTerm(node->info, node->arguments, node->result, node->body, s);
    else
      static_assert(sizeof(A) == 0, "every term alternative is handled");
  });
}

// --- Lists ------------------------------------------------------------------

List<const eTerm*> eTermFlattenerSupport::visit_eTerm_list(List<const eTerm*> terms, state& current) {
  if (loops_.list.handOver(terms)) return {};
  return default_visit_eTerm_list(terms, current);
}

List<const eTerm*> eTermFlattenerSupport::default_visit_eTerm_list(List<const eTerm*> terms, state& current) {
  // The tails first, each through the object's list operation (handed back
  // to this loop when that is the support's own), then the heads from the
  // last to the first.
  loops_.list.disarm();
  std::vector<const eTerm*> heads;
  List<const eTerm*> flattened;
  while (!terms.empty()) {
    heads.push_back(terms.front());
    loops_.list.arm(terms.tail());
    List<const eTerm*> rest = self().visit_eTerm_list(terms.tail(), current);
    loops_.list.disarm();
    if (!loops_.list.takePending(terms)) {
      flattened = rest;
      break;
    }
  }
  for (auto head = heads.rbegin(); head != heads.rend(); ++head)
    flattened = List<const eTerm*>(
        ctx_.arena().make<ListCell>(self().visit_CallArgument(*head, current), flattened.cells()));
  return flattened;
}

List<const eCaseMatch*> eTermFlattenerSupport::default_visit_caseMatchList(List<const eCaseMatch*> cases) {
  ListBuilder flattened(ctx_.arena());
  for (const eCaseMatch* c : cases) flattened.append(make<eCaseMatch>(ctx_, c->match, self().visit_eTerm(c->term)));
  return flattened.list<const eCaseMatch*>();
}

// --- Control constructs -----------------------------------------------------

const eTerm* eTermFlattenerSupport::default_visit_notTerm(eFormulaInfo* info, const eTerm* goal) {
  return make<E::notTerm>(ctx_, info, self().visit_eTerm(goal));
}

const eTerm* eTermFlattenerSupport::default_visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition,
                                                                 const eTerm* then, const eTerm* else_) {
  auto* condition2 = self().visit_eTerm(condition);
  auto* then2 = self().visit_eTerm(then);
  return make<E::ifThenElseTerm>(ctx_, info, condition2, then2, self().visit_eTerm(else_));
}

const eTerm* eTermFlattenerSupport::default_visit_forEach(eFormulaInfo* info, const eTerm* generator,
                                                          const eTerm* body) {
  auto* generator2 = self().visit_eTerm(generator);
  return make<E::foreachTerm>(ctx_, info, generator2, self().visit_eTerm(body));
}

const eTerm* eTermFlattenerSupport::default_visit_toBooleanOperation(eTermInfo* info, const eTerm* goal) {
  return make<E::toBooleanOperation>(ctx_, info, self().visit_eTerm(goal));
}

const eTerm* eTermFlattenerSupport::default_visit_trapTerm(eFormulaInfo* info, const eTerm* body,
                                                           const eLocation* catchLocation, const eTerm* handler) {
  auto* body2 = self().visit_eTerm(body);
  return make<E::trapTerm>(ctx_, info, body2, catchLocation, self().visit_eTerm(handler));
}

const eTerm* eTermFlattenerSupport::default_visit_finallyTerm(eFormulaInfo* info, const eTerm* body,
                                                              const eTerm* finally) {
  auto* body2 = self().visit_eTerm(body);
  return make<E::finallyTerm>(ctx_, info, body2, self().visit_eTerm(finally));
}

// --- Expressions ------------------------------------------------------------

const eTerm* eTermFlattenerSupport::default_visit_CallArgument(const eTerm* term, state& current) {
  return self().visit_eTerm(term, current);
}

const eTerm* eTermFlattenerSupport::default_visit_location(eTermInfo* info, const eLocation* location,
                                                           state& current) {
  return make<E::location>(ctx_, info, self().visit_eLocation(location, current));
}

const eTerm* eTermFlattenerSupport::default_visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope,
                                                            const eSelector* selector, state&) {
  return make<E::namedTerm>(ctx_, info, scope, selector);
}

const eTerm* eTermFlattenerSupport::default_visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                                            const eSelector* selector,
                                                                            state& current) {
  return make<E::objectSelectorApplication>(ctx_, info, self().visit_CallArgument(object, current), selector);
}

const eTerm* eTermFlattenerSupport::default_visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                                                  List<const eTerm*> arguments, state& current) {
  auto arguments2 = self().visit_eTerm_list(arguments, current);
  return make<E::termApplication>(ctx_, info, self().visit_CallArgument(function, current), arguments2);
}

const eTerm* eTermFlattenerSupport::default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                                         std::optional<List<const eTerm*>> arguments,
                                                                         const eTerm* result, const eTerm* body,
                                                                         state& current) {
  if (info->isClosure()) {
    info->capturedTerms(default_visit_eTerm_list(info->capturedTerms(), current));
    return make<E::anonymousPredicateTerm>(ctx_, info, arguments, result, body);
  }
  if (arguments) arguments = self().visit_eTerm_list(*arguments, current);
  auto* body2 = self().visit_eTerm(body);
  return make<E::anonymousPredicateTerm>(ctx_, info, arguments, self().visit_eTerm(result), body2);
}

const eTerm* eTermFlattenerSupport::default_visit_literalMatch(eUnifyTermInfo* info, const eLocation* location,
                                                               const eLiteral* literal, state& current) {
  auto* location2 = self().visit_eLocation(location, current);
  return make<E::literalMatch>(ctx_, info, location2, self().visit_eLiteral(literal, current));
}

const eTerm* eTermFlattenerSupport::default_visit_commonCase(eBaseInfo* info, const eLocation* location,
                                                             List<const eCaseMatch*> cases, const eTerm* otherwise,
                                                             state& current) {
  auto* location2 = self().visit_eLocation(location, current);
  auto cases2 = self().visit_caseMatchList(cases);
  return make<E::commonCase>(ctx_, info, location2, cases2, self().visit_eTerm(otherwise));
}

const eTerm* eTermFlattenerSupport::default_visit_functorMatch(eUnifyTermInfo* info, const eLocation* location,
                                                               const eFunctor* functor, state& current) {
  return make<E::functorMatch>(ctx_, info, self().visit_eLocation(location, current), functor);
}

const eTerm* eTermFlattenerSupport::default_visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value,
                                                       state& current) {
  auto* location2 = self().visit_eLocation(location, current);
  return make<E::bind>(ctx_, info, location2, self().visit_eTerm(value, current));
}

const eTerm* eTermFlattenerSupport::default_visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right,
                                                        state& current) {
  auto* left2 = self().visit_CallArgument(left, current);
  return make<E::unify>(ctx_, info, left2, self().visit_CallArgument(right, current));
}

const eTerm* eTermFlattenerSupport::default_visit_box(eTermInfo* info, const eTerm* value, state& current) {
  return make<E::box>(ctx_, info, self().visit_eTerm(value, current));
}

const eTerm* eTermFlattenerSupport::default_visit_unbox(eTermInfo* info, const eTerm* value, state& current) {
  return make<E::unbox>(ctx_, info, self().visit_eTerm(value, current));
}

const eTerm* eTermFlattenerSupport::default_visit_factOperation(eTermInfo* info, const eTerm* fact,
                                                                const eFactLocation* factLocation,
                                                                const eTerm* continuation, eFactOperationKind kind,
                                                                state& current) {
  auto* at = factLocation->as<eFactLocation::location>();
  if (!at) {
    auto* fact2 = self().visit_eTerm(fact, current);
    return make<E::factOperation>(ctx_, info, fact2, factLocation, self().visit_eTerm(continuation, current), kind);
  }
  auto* location2 = make<eFactLocation::location>(ctx_, self().visit_eLocation(at->value, current));
  auto* fact2 = self().visit_eTerm(fact, current);
  return make<E::factOperation>(ctx_, info, fact2, location2, flattenDirectly(continuation), kind);
}

const eTerm* eTermFlattenerSupport::default_visit_conversionOperation(eConversionInfo* info,
                                                                      const eTypeExpression* type, const eTerm* term,
                                                                      state& current) {
  return make<E::conversionOperation>(ctx_, info, type, self().visit_eTerm(term, current));
}

const eTerm* eTermFlattenerSupport::default_visit_childThis(eTermInfo* info, const eLocation* location,
                                                            state& current) {
  return make<E::childThis>(ctx_, info, self().visit_eLocation(location, current));
}

const eTerm* eTermFlattenerSupport::default_visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable,
                                                                     Symbol symbol, std::u16string_view string,
                                                                     state&) {
  return make<E::boundnessOperation>(ctx_, info, variable, symbol, string);
}

const eTerm* eTermFlattenerSupport::default_visit_findallOperation(eTermInfo* info, const eTerm* template_,
                                                                   const eTerm* goal, state& current) {
  auto* template2 = self().visit_eTerm(template_, current);
  return make<E::findallOperation>(ctx_, info, template2, self().visit_eTerm(goal, current));
}

const eTerm* eTermFlattenerSupport::default_visit_hasDomainTerm(eFormulaInfo* info, const eTypeExpression* type,
                                                                const eTerm* term, state& current) {
  return make<E::hasDomainTerm>(ctx_, info, type, self().visit_eTerm(term, current));
}

const eTerm* eTermFlattenerSupport::default_visit_termReference(eTermReferenceInfo* info, state& current) {
  info->term(self().visit_eTerm(info->term(), current));
  return make<E::termReference>(ctx_, info);
}

const eTerm* eTermFlattenerSupport::default_visit_constant(eTermInfo* info, const eLiteral* literal,
                                                           state& current) {
  return make<E::constant>(ctx_, info, self().visit_eLiteral(literal, current));
}

const eLiteral* eTermFlattenerSupport::default_visit_eLiteral(const eLiteral* literal, state& current) {
  if (auto* predicate = literal->as<eLiteral::predicate>())
    return make<eLiteral::predicate>(ctx_, default_visit_eTerm(predicate->object, current), predicate->selector);
  if (auto* binary = literal->as<eLiteral::binary>())
    return make<eLiteral::binary>(ctx_, default_visit_eTerm_list(binary->elements, current));
  return literal;
}

}  // namespace zrk::compiler

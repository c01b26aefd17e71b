// The rebuilding traversal of terms that threads a state through every
// rewrite: eTermRewriter_state<State> has the operations of eTermRewriter
// plus visit_eFactLocation and visit_eMatch; each takes the state before
// the rewrite as its last argument (a reference) and leaves the state
// after it there. eTermRewriter_stateSupport implements them with the
// plain rewriter's rebuild, passing the state strictly left to right
// through the children (the first branch of a disjunction gets the state
// before it, the second the state after the first); an operation that
// rewrites nothing, the empty lists and a shared term already rewritten by
// this rewriter leave the state as given.
//
// The differences from the plain rewriter (eTermRewriter.h):
// - conjunctions, disjunctions and if-then-else terms are built with
//   eTools::mk_andTerm, mk_orTerm and mk_ifThenElseTerm from the input's
//   formula information, so trivial operands fold away and the result may
//   be one of the operands;
// - a case list rewrites its matches through the object's visit_eMatch;
// - visit_eFactLocation is for derived classes: a fact operation rewrites
//   the location of its fact location through the object's visit_eLocation
//   as the plain rewriter does;
// - an arrow type's result type goes through the object's visit_type.
//
// Open recursion, the defaults' names, the shared terms' labels and the
// loops over chains and lists are those of the plain rewriter: chains and
// lists of any length take constant stack while visit_eTerm, the list
// operation and the chain's own operations are not overridden.
#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/Tools/andOrTerms.h"
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "compiler/eTree/Tools/termConstructors.h"
#include "compiler/eTree/eTreeInfo.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler {

#define ZRK_REWRITER_STATE_PARAMETERS(...) (__VA_ARGS__ __VA_OPT__(, ) State & state)

template <class State>
class eTermRewriter_state {
 public:
  virtual ~eTermRewriter_state() = default;
  virtual List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, State& state) = 0;
  virtual const eTerm* visit_eTerm(const eTerm* term, State& state) = 0;
#define ZRK_REWRITER_STATE_DECLARE(name, parameters, arguments) \
  virtual const eTerm* name ZRK_REWRITER_STATE_PARAMETERS parameters = 0;
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_REWRITER_STATE_DECLARE)
#undef ZRK_REWRITER_STATE_DECLARE
  virtual const eTerm* visit_noTerm(State& state) = 0;
  virtual const eFactLocation* visit_eFactLocation(const eFactLocation* factLocation, State& state) = 0;
  virtual const eLocation* visit_eLocation(const eLocation* location, State& state) = 0;
  virtual const eMatch* visit_eMatch(const eMatch* match, State& state) = 0;
  virtual List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases, State& state) = 0;
  virtual const eLiteral* visit_eLiteral(const eLiteral* literal, State& state) = 0;
  virtual const eTypeExpression* visit_type(const eTypeExpression* type, State& state) = 0;
  virtual const eTypeName* visit_eTypeName(const eTypeName* name, State& state) = 0;
};

template <class State>
class eTermRewriter_stateSupport : public eTermRewriter_state<State> {
  using E = eTerm;

 public:
  // A rewriter with a label of its own (a creation serial of the run).
  explicit eTermRewriter_stateSupport(eTreeContext& ctx) : ctx_(ctx), visitLabel_(ctx.nextSerial()) {}

  uint64_t visitLabel() const { return visitLabel_; }
  eTreeContext& context() const { return ctx_; }
  eTermRewriter_state<State>& self() { return *this; }

  // --- Loops ---
  const eTerm* default_visit_eTerm(const eTerm* term, State& state) {
    loops_.term.disarm();
    return dispatchLoop(term, state);
  }
  List<const eTerm*> default_visit_eTerm_list(List<const eTerm*> terms, State& state) {
    loops_.list.disarm();
    std::vector<const eTerm*> heads;
    List<const eTerm*> tail;
    while (!terms.empty()) {
      heads.push_back(self().visit_eTerm(terms.front(), state));
      loops_.list.arm(terms.tail());
      tail = self().visit_eTerm_list(terms.tail(), state);
      loops_.list.disarm();
      if (!loops_.list.takePending(terms)) break;
    }
    return rewrittenList(ctx_, heads, tail);
  }
  List<const eCaseMatch*> default_visit_caseMatchList(List<const eCaseMatch*> cases, State& state) {
    std::vector<const eCaseMatch*> rewritten;
    for (const eCaseMatch* c : cases) {
      const eMatch* match = self().visit_eMatch(c->match, state);
      rewritten.push_back(eTree::make<eCaseMatch>(ctx_, match, self().visit_eTerm(c->term, state)));
    }
    return rewrittenList<const eCaseMatch*>(ctx_, rewritten, {});
  }

  // --- Alternatives ---
  const eTerm* default_visit_failTerm(eBaseTermInfo* info, State&, rewriteTag = {}) {
    return eTree::make<E::failTerm>(ctx_, info);
  }
  const eTerm* default_visit_succeedTerm(eBaseTermInfo* info, State&, rewriteTag = {}) {
    return eTree::make<E::succeedTerm>(ctx_, info);
  }
  const eTerm* default_visit_cutTerm(eBaseTermInfo* info, State&, rewriteTag = {}) {
    return eTree::make<E::cutTerm>(ctx_, info);
  }
  const eTerm* default_visit_erroneousValue(eBaseInfo* info, State&, rewriteTag = {}) {
    return eTree::make<E::erroneousValue>(ctx_, info);
  }
  const eTerm* default_visit_termTypeExpression(eBaseInfo* info, const eTypeExpression* type, State&,
                                                rewriteTag = {}) {
    return eTree::make<E::typeExpressionTerm>(ctx_, info, type);
  }
  const eTerm* default_visit_literalMatch(eUnifyTermInfo* info, const eLocation* location, const eLiteral* literal,
                                          State& state, rewriteTag = {}) {
    auto* location2 = self().visit_eLocation(location, state);
    return eTree::make<E::literalMatch>(ctx_, info, location2, self().visit_eLiteral(literal, state));
  }
  const eTerm* default_visit_commonCase(eBaseInfo* info, const eLocation* location, List<const eCaseMatch*> cases,
                                        const eTerm* otherwise, State& state, rewriteTag = {}) {
    auto* location2 = self().visit_eLocation(location, state);
    auto cases2 = self().visit_caseMatchList(cases, state);
    return eTree::make<E::commonCase>(ctx_, info, location2, cases2, self().visit_eTerm(otherwise, state));
  }
  const eTerm* default_visit_functorMatch(eUnifyTermInfo* info, const eLocation* location, const eFunctor* functor,
                                          State& state, rewriteTag = {}) {
    return eTree::make<E::functorMatch>(ctx_, info, self().visit_eLocation(location, state), functor);
  }
  const eTerm* default_visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value, State& state,
                                  rewriteTag = {}) {
    auto* location2 = self().visit_eLocation(location, state);
    return eTree::make<E::bind>(ctx_, info, location2, self().visit_eTerm(value, state));
  }
  const eTerm* default_visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, State& state,
                                   rewriteTag = {}) {
    auto* left2 = self().visit_eTerm(left, state);
    return eTree::make<E::unify>(ctx_, info, left2, self().visit_eTerm(right, state));
  }
  const eTerm* default_visit_cutScope(eFormulaInfo* info, const eTerm* body, State& state, rewriteTag = {}) {
    return eTree::make<E::cutScope>(ctx_, info, self().visit_eTerm(body, state));
  }
  const eTerm* default_visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second, State& state,
                                     rewriteTag tag = {}) {
    return chain(info, first, second, true, state, tag);
  }
  const eTerm* default_visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second, State& state,
                                    rewriteTag tag = {}) {
    return chain(info, first, second, false, state, tag);
  }
  const eTerm* default_visit_notTerm(eFormulaInfo* info, const eTerm* goal, State& state, rewriteTag = {}) {
    return eTree::make<E::notTerm>(ctx_, info, self().visit_eTerm(goal, state));
  }
  const eTerm* default_visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                            const eTerm* else_, State& state, rewriteTag = {}) {
    auto* condition2 = self().visit_eTerm(condition, state);
    auto* then2 = self().visit_eTerm(then, state);
    return eTools::mk_ifThenElseTerm(ctx_, *info, condition2, then2, self().visit_eTerm(else_, state));
  }
  const eTerm* default_visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body, State& state,
                                     rewriteTag = {}) {
    auto* generator2 = self().visit_eTerm(generator, state);
    return eTree::make<E::foreachTerm>(ctx_, info, generator2, self().visit_eTerm(body, state));
  }
  const eTerm* default_visit_hasDomain(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                                       State& state, rewriteTag = {}) {
    return eTree::make<E::hasDomainTerm>(ctx_, info, type, self().visit_eTerm(term, state));
  }
  const eTerm* default_visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                                      const eTerm* handler, State& state, rewriteTag = {}) {
    auto* body2 = self().visit_eTerm(body, state);
    auto* catch2 = self().visit_eLocation(catchLocation, state);
    return eTree::make<E::trapTerm>(ctx_, info, body2, catch2, self().visit_eTerm(handler, state));
  }
  const eTerm* default_visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally, State& state,
                                         rewriteTag = {}) {
    auto* body2 = self().visit_eTerm(body, state);
    return eTree::make<E::finallyTerm>(ctx_, info, body2, self().visit_eTerm(finally, state));
  }
  const eTerm* default_visit_location(eTermInfo* info, const eLocation* location, State& state, rewriteTag = {}) {
    return eTree::make<E::location>(ctx_, info, self().visit_eLocation(location, state));
  }
  const eTerm* default_visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope, const eSelector* selector, State&,
                                       rewriteTag = {}) {
    return eTree::make<E::namedTerm>(ctx_, info, scope, selector);
  }
  const eTerm* default_visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                       const eSelector* selector, State& state, rewriteTag = {}) {
    return eTree::make<E::objectSelectorApplication>(ctx_, info, self().visit_eTerm(object, state), selector);
  }
  const eTerm* default_visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                             List<const eTerm*> arguments, State& state, rewriteTag = {}) {
    auto* function2 = self().visit_eTerm(function, state);
    return eTree::make<E::termApplication>(ctx_, info, function2, self().visit_eTerm_list(arguments, state));
  }
  const eTerm* default_visit_box(eTermInfo* info, const eTerm* value, State& state, rewriteTag = {}) {
    return eTree::make<E::box>(ctx_, info, self().visit_eTerm(value, state));
  }
  const eTerm* default_visit_unbox(eTermInfo* info, const eTerm* value, State& state, rewriteTag = {}) {
    return eTree::make<E::unbox>(ctx_, info, self().visit_eTerm(value, state));
  }
  const eTerm* default_visit_typeLib(eBaseInfo* info, const eTypeName* type, List<const eTerm*> arguments, State&,
                                     rewriteTag = {}) {
    return eTree::make<E::typeLib>(ctx_, static_cast<eTermInfo*>(info), type, arguments);
  }
  const eTerm* default_visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                                           const eTerm* continuation, eFactOperationKind kind, State& state,
                                           rewriteTag = {}) {
    if (auto* at = factLocation->as<eFactLocation::location>())
      factLocation = eTree::make<eFactLocation::location>(ctx_, self().visit_eLocation(at->value, state));
    auto* fact2 = self().visit_eTerm(fact, state);
    return eTree::make<E::factOperation>(ctx_, info, fact2, factLocation, self().visit_eTerm(continuation, state),
                                         kind);
  }
  const eTerm* default_visit_childThis(eTermInfo* info, const eLocation* location, State& state, rewriteTag = {}) {
    return eTree::make<E::childThis>(ctx_, info, self().visit_eLocation(location, state));
  }
  const eTerm* default_visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                              State& state, rewriteTag = {}) {
    auto* template2 = self().visit_eTerm(template_, state);
    return eTree::make<E::findallOperation>(ctx_, info, template2, self().visit_eTerm(goal, state));
  }
  const eTerm* default_visit_toBooleanOperation(eTermInfo* info, const eTerm* goal, State& state, rewriteTag = {}) {
    return eTree::make<E::toBooleanOperation>(ctx_, info, self().visit_eTerm(goal, state));
  }
  const eTerm* default_visit_constant(eTermInfo* info, const eLiteral* literal, State& state, rewriteTag = {}) {
    return eTree::make<E::constant>(ctx_, info, self().visit_eLiteral(literal, state));
  }
  const eTerm* default_visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable, Symbol symbol,
                                                std::u16string_view string, State&, rewriteTag = {}) {
    return eTree::make<E::boundnessOperation>(ctx_, info, variable, symbol, string);
  }
  const eTerm* default_visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type,
                                                 const eTerm* term, State& state, rewriteTag = {}) {
    return eTree::make<E::conversionOperation>(ctx_, info, type, self().visit_eTerm(term, state));
  }
  const eTerm* default_visit_termReference(eTermReferenceInfo* info, State& state, rewriteTag = {}) {
    if (info->visitLabel() != visitLabel_) {
      info->visitLabel(visitLabel_);
      info->term(self().visit_eTerm(info->term(), state));
    }
    return eTree::make<E::termReference>(ctx_, info);
  }
  const eTerm* default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                    std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                                    const eTerm* body, State& state, rewriteTag = {}) {
    if (info->isClosure()) {
      info->capturedTerms(default_visit_eTerm_list(info->capturedTerms(), state));
      return eTree::make<E::anonymousPredicateTerm>(ctx_, info, arguments, result, body);
    }
    if (arguments) arguments = self().visit_eTerm_list(*arguments, state);
    auto* body2 = self().visit_eTerm(body, state);
    return eTree::make<E::anonymousPredicateTerm>(ctx_, info, arguments, self().visit_eTerm(result, state), body2);
  }

  // --- Leaves and auxiliary domains ---
  const eTerm* default_visit_noTerm(State&) { return eTree::noTerm(); }
  const eFactLocation* default_visit_eFactLocation(const eFactLocation* factLocation, State& state) {
    if (auto* at = factLocation->as<eFactLocation::location>())
      return eTree::make<eFactLocation::location>(ctx_, default_visit_eLocation(at->value, state));
    return factLocation;
  }
  const eLocation* default_visit_eLocation(const eLocation* location, State&) { return location; }
  const eMatch* default_visit_eMatch(const eMatch* match, State& state) {
    if (auto* literal = match->as<eMatch::matchLiteral>())
      return eTree::make<eMatch::matchLiteral>(ctx_, self().visit_eLiteral(literal->literal, state));
    return eTree::make<eMatch::matchFunctor>(ctx_, match->as<eMatch::matchFunctor>()->functor);
  }
  const eLiteral* default_visit_eLiteral(const eLiteral* literal, State& state) {
    if (auto* predicate = literal->as<eLiteral::predicate>())
      return eTree::make<eLiteral::predicate>(ctx_, self().visit_eTerm(predicate->object, state),
                                              predicate->selector);
    if (auto* binary = literal->as<eLiteral::binary>())
      return eTree::make<eLiteral::binary>(ctx_, self().visit_eTerm_list(binary->elements, state));
    return literal;
  }
  const eTypeExpression* default_visit_type(const eTypeExpression* type, State& state) { return ownType(type, state); }
  const eTypeName* default_visit_eTypeName(const eTypeName* name, State&) { return name; }

 private:
  List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, State& state) override {
    if (loops_.list.handOver(terms)) return {};
    return default_visit_eTerm_list(terms, state);
  }
  const eTerm* visit_eTerm(const eTerm* term, State& state) override {
    if (loops_.term.handOver(term)) return nullptr;
    return default_visit_eTerm(term, state);
  }
#define ZRK_REWRITER_STATE_WITH_DIRECT(info, ...) \
  (info, __VA_ARGS__ __VA_OPT__(, ) state, rewriteTag{loops_.armed == info})
#define ZRK_REWRITER_STATE_FORWARD(name, parameters, arguments)              \
  const eTerm* name ZRK_REWRITER_STATE_PARAMETERS parameters override {      \
    return default_##name ZRK_REWRITER_STATE_WITH_DIRECT arguments;          \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_REWRITER_STATE_FORWARD)
#undef ZRK_REWRITER_STATE_FORWARD
#undef ZRK_REWRITER_STATE_WITH_DIRECT
  const eTerm* visit_noTerm(State& state) override { return default_visit_noTerm(state); }
  const eFactLocation* visit_eFactLocation(const eFactLocation* factLocation, State& state) override {
    return default_visit_eFactLocation(factLocation, state);
  }
  const eLocation* visit_eLocation(const eLocation* location, State& state) override {
    return default_visit_eLocation(location, state);
  }
  const eMatch* visit_eMatch(const eMatch* match, State& state) override { return default_visit_eMatch(match, state); }
  List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases, State& state) override {
    return default_visit_caseMatchList(cases, state);
  }
  const eLiteral* visit_eLiteral(const eLiteral* literal, State& state) override {
    return default_visit_eLiteral(literal, state);
  }
  const eTypeExpression* visit_type(const eTypeExpression* type, State& state) override {
    return default_visit_type(type, state);
  }
  const eTypeName* visit_eTypeName(const eTypeName* name, State& state) override {
    return default_visit_eTypeName(name, state);
  }

  const eTerm* build(const rewriteLoops::chainFrame& frame, const eTerm* second) {
    return frame.isAnd ? eTools::mk_andTerm(ctx_, *frame.info, frame.first, second)
                       : eTools::mk_orTerm(ctx_, *frame.info, frame.first, second);
  }
  // One term by its alternative's operation, with the chain loop.
  const eTerm* dispatchLoop(const eTerm* term, State& state) {
    std::size_t base = loops_.frames.size();
    const eTerm* result = dispatch(term, state);
    while (!result && loops_.term.takePending(term)) result = dispatch(term, state);
    return loops_.closeChains(base, result,
                              [this](const rewriteLoops::chainFrame& frame, const eTerm* second) {
                                return build(frame, second);
                              });
  }
  // A chain's second operand: handed to the loop when the chain's
  // operation was called by the dispatch, rewritten in place otherwise.
  const eTerm* chain(eFormulaInfo* info, const eTerm* first, const eTerm* second, bool isAnd, State& state,
                     rewriteTag tag) {
    rewriteLoops::chainFrame frame{info, self().visit_eTerm(first, state), isAnd};
    if (!tag.direct) return build(frame, self().visit_eTerm(second, state));
    loops_.term.arm(second);
    const eTerm* second2 = self().visit_eTerm(second, state);
    loops_.term.disarm();
    if (second2) return build(frame, second2);
    loops_.frames.push_back(frame);
    return nullptr;
  }
  const eTerm* dispatch(const eTerm* term, State& state) {
    return eTree::visit(term, [&](auto* node) -> const eTerm* {
      using A = std::remove_cvref_t<decltype(*node)>;
      if constexpr (std::is_same_v<A, E::noTerm>) {
        return self().visit_noTerm(state);
      } else {
        loops_.armed = node->info;
        const eTerm* result = dispatchAlternative(node, state);
        loops_.armed = nullptr;
        return result;
      }
    });
  }
  template <class A>
  const eTerm* dispatchAlternative(const A* n, State& state) {
    auto& s = self();
    if constexpr (std::is_same_v<A, E::failTerm>)
      return s.visit_failTerm(n->info, state);
    else if constexpr (std::is_same_v<A, E::succeedTerm>)
      return s.visit_succeedTerm(n->info, state);
    else if constexpr (std::is_same_v<A, E::cutTerm>)
      return s.visit_cutTerm(n->info, state);
    else if constexpr (std::is_same_v<A, E::erroneousValue>)
      return s.visit_erroneousValue(n->info, state);
    else if constexpr (std::is_same_v<A, E::typeExpressionTerm>)
      return s.visit_termTypeExpression(n->info, n->type, state);
    else if constexpr (std::is_same_v<A, E::literalMatch>)
      return s.visit_literalMatch(n->info, n->location, n->literal, state);
    else if constexpr (std::is_same_v<A, E::commonCase>)
      return s.visit_commonCase(n->info, n->location, n->cases, n->otherwise, state);
    else if constexpr (std::is_same_v<A, E::functorMatch>)
      return s.visit_functorMatch(n->info, n->location, n->functor, state);
    else if constexpr (std::is_same_v<A, E::bind>)
      return s.visit_bind(n->info, n->location, n->value, state);
    else if constexpr (std::is_same_v<A, E::unify>)
      return s.visit_unify(n->info, n->left, n->right, state);
    else if constexpr (std::is_same_v<A, E::cutScope>)
      return s.visit_cutScope(n->info, n->body, state);
    else if constexpr (std::is_same_v<A, E::andTerm>)
      return s.visit_andTerm(n->info, n->first, n->second, state);
    else if constexpr (std::is_same_v<A, E::orTerm>)
      return s.visit_orTerm(n->info, n->first, n->second, state);
    else if constexpr (std::is_same_v<A, E::notTerm>)
      return s.visit_notTerm(n->info, n->goal, state);
    else if constexpr (std::is_same_v<A, E::ifThenElseTerm>)
      return s.visit_ifThenElseTerm(n->info, n->condition, n->then, n->else_, state);
    else if constexpr (std::is_same_v<A, E::foreachTerm>)
      return s.visit_forEach(n->info, n->generator, n->body, state);
    else if constexpr (std::is_same_v<A, E::hasDomainTerm>)
      return s.visit_hasDomain(n->info, n->type, n->term, state);
    else if constexpr (std::is_same_v<A, E::trapTerm>)
      return s.visit_trapTerm(n->info, n->body, n->catchLocation, n->handler, state);
    else if constexpr (std::is_same_v<A, E::finallyTerm>)
      return s.visit_finallyTerm(n->info, n->body, n->finally, state);
    else if constexpr (std::is_same_v<A, E::location>)
      return s.visit_location(n->info, n->value, state);
    else if constexpr (std::is_same_v<A, E::namedTerm>)
      return s.visit_namedTerm(n->info, n->scope, n->selector, state);
    else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
      return s.visit_objectSelectorApplication(n->info, n->object, n->selector, state);
    else if constexpr (std::is_same_v<A, E::termApplication>)
      return s.visit_termApplication(n->info, n->function, n->arguments, state);
    else if constexpr (std::is_same_v<A, E::box>)
      return s.visit_box(n->info, n->value, state);
    else if constexpr (std::is_same_v<A, E::unbox>)
      return s.visit_unbox(n->info, n->value, state);
    else if constexpr (std::is_same_v<A, E::typeLib>)
      return s.visit_typeLib(n->info, n->type, n->arguments, state);
    else if constexpr (std::is_same_v<A, E::factOperation>)
      return s.visit_factOperation(n->info, n->fact, n->factLocation, n->continuation, n->operationKind, state);
    else if constexpr (std::is_same_v<A, E::childThis>)
      return s.visit_childThis(n->info, n->location, state);
    else if constexpr (std::is_same_v<A, E::findallOperation>)
      return s.visit_findallOperation(n->info, n->template_, n->goal, state);
    else if constexpr (std::is_same_v<A, E::toBooleanOperation>)
      return s.visit_toBooleanOperation(n->info, n->goal, state);
    else if constexpr (std::is_same_v<A, E::constant>)
      return s.visit_constant(n->info, n->literal, state);
    else if constexpr (std::is_same_v<A, E::boundnessOperation>)
      return s.visit_boundnessOperation(n->info, n->variable, n->symbol, n->string, state);
    else if constexpr (std::is_same_v<A, E::conversionOperation>)
      return s.visit_conversionOperation(n->info, n->type, n->term, state);
    else if constexpr (std::is_same_v<A, E::termReference>)
      return s.visit_termReference(n->info, state);
    else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>)
      return s.visit_anonymousPredicateTerm(n->info, n->arguments, n->result, n->body, state);
    else
      static_assert(sizeof(A) == 0, "every term alternative has its operation");
  }

  // The types nested in a type go through the support's own rewrite, the
  // terms in them through the support's own dispatch; an arrow type's
  // result type through the object's visit_type.
  const eTypeExpression* ownType(const eTypeExpression* type, State& state) {
    using T = eTypeExpression;
    auto term = [&](const eTerm* t) { return dispatchLoop(t, state); };
    return eTree::visit(type, [&](auto* t) -> const eTypeExpression* {
      using A = std::remove_cvref_t<decltype(*t)>;
      if constexpr (std::is_same_v<A, T::formallyNamedType>)
        return eTree::make<T::formallyNamedType>(ctx_, ownType(t->type, state), t->name);
      else if constexpr (std::is_same_v<A, T::typeName>)
        return eTree::make<T::typeName>(ctx_, self().visit_eTypeName(t->name, state));
      else if constexpr (std::is_same_v<A, T::typeVariable>)
        return eTree::make<T::typeVariable>(ctx_, t->variable);
      else if constexpr (std::is_same_v<A, T::typeMetaVariable>)
        return eTree::make<T::typeMetaVariable>(ctx_, t->info, t->name, t->serial);
      else if constexpr (std::is_same_v<A, T::typeApplication>)
        return eTree::make<T::typeApplication>(ctx_, t->name, ownTypeList(t->arguments, state));
      else if constexpr (std::is_same_v<A, T::arrowType>) {
        auto arguments = ownTypeList(t->arguments->list(), state);
        return eTree::make<T::arrowType>(ctx_, t->info, eTypeExpressionList::_fixed(ctx_, arguments), t->ellipsis,
                                         self().visit_type(t->result, state), t->flows);
      } else if constexpr (std::is_same_v<A, T::integralType> || std::is_same_v<A, T::floatType>) {
        std::optional<const eTypeName*> base;
        if (t->base) base = self().visit_eTypeName(*t->base, state);
        auto* low = term(t->range->low);
        auto* range = eTree::make<eRange>(ctx_, low, term(t->range->high));
        if constexpr (std::is_same_v<A, T::integralType>)
          return eTree::make<T::integralType>(ctx_, t->info, base, range, term(t->size));
        else
          return eTree::make<T::floatType>(ctx_, t->info, base, range, term(t->digits));
      } else if constexpr (std::is_same_v<A, T::compoundType>)
        return eTree::make<T::compoundType>(ctx_, t->functors, term(t->alignment));
      else if constexpr (std::is_same_v<A, T::builtInType>)
        return eTree::make<T::builtInType>(ctx_, t->attributes);
      else if constexpr (std::is_same_v<A, T::boxType>)
        return eTree::make<T::boxType>(ctx_, ownType(t->type, state));
      else if constexpr (std::is_same_v<A, T::typeLibType>)
        return eTree::make<T::typeLibType>(ctx_, ownType(t->type, state));
      else if constexpr (std::is_same_v<A, T::objectType>)
        return eTree::make<T::objectType>(ctx_, t->scope, ownTypeList(t->arguments, state));
      else
        return t;
    });
  }
  List<const eTypeExpression*> ownTypeList(List<const eTypeExpression*> types, State& state) {
    std::vector<const eTypeExpression*> rewritten;
    for (const eTypeExpression* type : types) rewritten.push_back(ownType(type, state));
    return rewrittenList<const eTypeExpression*>(ctx_, rewritten, {});
  }

  eTreeContext& ctx_;
  uint64_t visitLabel_;
  rewriteLoops loops_;
};

#undef ZRK_REWRITER_STATE_PARAMETERS

}  // namespace zrk::compiler

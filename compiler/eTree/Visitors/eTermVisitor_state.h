// The read-only traversal of terms that threads a state through every
// visit: eTermVisitor_state<State> has the operations of eTermVisitor plus
// visit_eFactLocation, each taking the state before the visit as its last
// argument and returning the state after it; eTermVisitor_stateSupport
// implements them with the default walk. The defaults never look at a
// state: they pass it from one visit to the next, strictly left to right
// (the first branch of a disjunction gets the state before it, the second
// the state after the first), and an operation that visits nothing
// returns the state it was given.
//
// The walk, the defaults' names, the loops over chains and lists and the
// labels of shared terms are those of eTermVisitorSupport (eTermVisitor.h);
// the one difference in order: a fact operation visits the fact, then its
// fact location, then the continuation.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/TypeInfo/eTypeMetaVariableInfo.h"
#include "compiler/eTree/Visitors/tailHandOver.h"
#include "compiler/eTree/Visitors/termVisitorOperations.h"
#include "compiler/eTree/eTree.h"
#include "compiler/eTree/eTypeExpressionList.h"

namespace zrk::compiler {

#define ZRK_VISITOR_STATE_PARAMETERS(...) (__VA_ARGS__ __VA_OPT__(, ) State state)
#define ZRK_VISITOR_STATE_TAG_PARAMETERS(...) (__VA_ARGS__, State state, dispatchTag tag = {})
#define ZRK_VISITOR_STATE_ARGUMENTS(...) (__VA_ARGS__ __VA_OPT__(, ) std::move(state))

template <class State>
class eTermVisitor_state {
 public:
  virtual ~eTermVisitor_state() = default;
#define ZRK_VISITOR_DECLARE(name, parameters, arguments) virtual State name ZRK_VISITOR_STATE_PARAMETERS parameters = 0;
  ZRK_TERM_VISITOR_LOOPS(ZRK_VISITOR_DECLARE)
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_VISITOR_DECLARE)
  ZRK_TERM_VISITOR_LEAVES(ZRK_VISITOR_DECLARE)
#undef ZRK_VISITOR_DECLARE
  virtual State visit_eFactLocation(const eFactLocation* factLocation, State state) = 0;
};

template <class State>
class eTermVisitor_stateSupport : public eTermVisitor_state<State> {
 public:
  // A visitor with a label of its own.
  explicit eTermVisitor_stateSupport(eTreeContext& ctx) : visitLabel_(ctx.nextSerial()) {}

  // What the visitor writes into the term references it enters.
  uint64_t visitLabel() const { return visitLabel_; }

  // The object through the interface, for overrides that visit another
  // value (the support's own operations are private).
  eTermVisitor_state<State>& self() { return *this; }

  // --- Loops ---
  State default_visit_eTerm(const eTerm* term, State state) {
    loops_.term.disarm();
    const size_t mark = loops_.deferred.size();
    do state = dispatch(term, std::move(state));
    while (loops_.nextTerm(term, mark));
    return state;
  }
  State default_visit_eTerm_list(List<const eTerm*> terms, State state) {
    return walkList(
        terms, loops_.termList, std::move(state),
        [&](const eTerm* term, State s) { return this->visit_eTerm(term, std::move(s)); },
        [&](List<const eTerm*> tail, State s) { return this->visit_eTerm_list(tail, std::move(s)); });
  }
  State default_visit_caseMatchList(List<const eCaseMatch*> cases, State state) {
    return walkList(
        cases, loops_.caseList, std::move(state),
        [&](const eCaseMatch* first, State s) {
          return this->visit_eTerm(first->term, this->visit_eMatch(first->match, std::move(s)));
        },
        [&](List<const eCaseMatch*> tail, State s) { return this->visit_caseMatchList(tail, std::move(s)); });
  }
  State default_visit_eTypeExpression_list(List<const eTypeExpression*> types, State state) {
    return walkList(
        types, loops_.typeList, std::move(state),
        [&](const eTypeExpression* type, State s) { return this->visit_eTypeExpression(type, std::move(s)); },
        [&](List<const eTypeExpression*> tail, State s) {
          return this->visit_eTypeExpression_list(tail, std::move(s));
        });
  }

  // --- Alternatives ---
  State default_visit_failTerm(eBaseTermInfo*, State state, dispatchTag = {}) { return state; }
  State default_visit_succeedTerm(eBaseTermInfo*, State state, dispatchTag = {}) { return state; }
  State default_visit_cutTerm(eBaseTermInfo*, State state, dispatchTag = {}) { return state; }
  State default_visit_erroneousValue(eBaseInfo*, State state, dispatchTag = {}) { return state; }
  State default_visit_termTypeExpression(eBaseInfo*, const eTypeExpression*, State state, dispatchTag = {}) {
    return state;
  }
  State default_visit_namedTerm(eTermInfo*, const eScopeExprOpt*, const eSelector*, State state, dispatchTag = {}) {
    return state;
  }
  State default_visit_boundnessOperation(eBoundnessInfo*, eVariableInfo*, Symbol, std::u16string_view, State state,
                                         dispatchTag = {}) {
    return state;
  }
  State default_visit_literalMatch(eUnifyTermInfo*, const eLocation* location, const eLiteral* literal, State state,
                                   dispatchTag = {}) {
    return this->visit_eLiteral(literal, this->visit_eLocation(location, std::move(state)));
  }
  State default_visit_commonCase(eBaseInfo*, const eLocation* location, List<const eCaseMatch*> cases,
                                 const eTerm* otherwise, State state, dispatchTag tag = {}) {
    state = this->visit_eLocation(location, std::move(state));
    state = this->visit_caseMatchList(cases, std::move(state));
    return visitLast(tag, otherwise, std::move(state));
  }
  State default_visit_functorMatch(eUnifyTermInfo*, const eLocation* location, const eFunctor*, State state,
                                   dispatchTag = {}) {
    return this->visit_eLocation(location, std::move(state));
  }
  State default_visit_bind(eBaseInfo*, const eLocation* location, const eTerm* value, State state,
                           dispatchTag tag = {}) {
    return visitLast(tag, value, this->visit_eLocation(location, std::move(state)));
  }
  State default_visit_unify(eUnifyTermInfo*, const eTerm* left, const eTerm* right, State state, dispatchTag tag = {}) {
    return visitLast(tag, right, this->visit_eTerm(left, std::move(state)));
  }
  State default_visit_cutScope(eFormulaInfo*, const eTerm* body, State state, dispatchTag tag = {}) {
    return visitLast(tag, body, std::move(state));
  }
  State default_visit_andTerm(eFormulaInfo*, const eTerm* first, const eTerm* second, State state,
                              dispatchTag tag = {}) {
    return visitPair(tag, first, second, std::move(state));
  }
  State default_visit_orTerm(eFormulaInfo*, const eTerm* first, const eTerm* second, State state,
                             dispatchTag tag = {}) {
    return visitPair(tag, first, second, std::move(state));
  }
  State default_visit_notTerm(eFormulaInfo*, const eTerm* goal, State state, dispatchTag tag = {}) {
    return visitLast(tag, goal, std::move(state));
  }
  State default_visit_ifThenElseTerm(eFormulaInfo*, const eTerm* condition, const eTerm* then, const eTerm* else_,
                                     State state, dispatchTag tag = {}) {
    state = this->visit_eTerm(condition, std::move(state));
    state = this->visit_eTerm(then, std::move(state));
    return visitLast(tag, else_, std::move(state));
  }
  State default_visit_forEach(eFormulaInfo*, const eTerm* generator, const eTerm* body, State state,
                              dispatchTag tag = {}) {
    return visitLast(tag, body, this->visit_eTerm(generator, std::move(state)));
  }
  State default_visit_hasDomain(eFormulaInfo*, const eTypeExpression* type, const eTerm* term, State state,
                                dispatchTag tag = {}) {
    return visitLast(tag, term, this->visit_eTypeExpression(type, std::move(state)));
  }
  State default_visit_trapTerm(eFormulaInfo*, const eTerm* body, const eLocation* catchLocation, const eTerm* handler,
                               State state, dispatchTag tag = {}) {
    state = this->visit_eTerm(body, std::move(state));
    state = this->visit_eLocation(catchLocation, std::move(state));
    return visitLast(tag, handler, std::move(state));
  }
  State default_visit_finallyTerm(eFormulaInfo*, const eTerm* body, const eTerm* finally, State state,
                                  dispatchTag tag = {}) {
    return visitLast(tag, finally, this->visit_eTerm(body, std::move(state)));
  }
  State default_visit_location(eTermInfo*, const eLocation* location, State state, dispatchTag = {}) {
    return this->visit_eLocation(location, std::move(state));
  }
  State default_visit_objectSelectorApplication(eTermInfo*, const eTerm* object, const eSelector*, State state,
                                                dispatchTag tag = {}) {
    return visitLast(tag, object, std::move(state));
  }
  State default_visit_termApplication(eApplicationInfo*, const eTerm* function, List<const eTerm*> arguments,
                                      State state, dispatchTag = {}) {
    return this->visit_eTerm_list(arguments, this->visit_eTerm(function, std::move(state)));
  }
  State default_visit_box(eTermInfo*, const eTerm* value, State state, dispatchTag tag = {}) {
    return visitLast(tag, value, std::move(state));
  }
  State default_visit_unbox(eTermInfo*, const eTerm* value, State state, dispatchTag tag = {}) {
    return visitLast(tag, value, std::move(state));
  }
  State default_visit_typeLib(eBaseInfo*, const eTypeName* type, List<const eTerm*> arguments, State state,
                              dispatchTag = {}) {
    return this->visit_eTerm_list(arguments, this->visit_eTypeName(type, std::move(state)));
  }
  State default_visit_factOperation(eTermInfo*, const eTerm* fact, const eFactLocation* factLocation,
                                    const eTerm* continuation, eFactOperationKind, State state, dispatchTag tag = {}) {
    state = this->visit_eTerm(fact, std::move(state));
    state = this->visit_eFactLocation(factLocation, std::move(state));
    return visitLast(tag, continuation, std::move(state));
  }
  State default_visit_childThis(eTermInfo*, const eLocation* location, State state, dispatchTag = {}) {
    return this->visit_eLocation(location, std::move(state));
  }
  State default_visit_findallOperation(eTermInfo*, const eTerm* template_, const eTerm* goal, State state,
                                       dispatchTag tag = {}) {
    return visitLast(tag, goal, this->visit_eTerm(template_, std::move(state)));
  }
  State default_visit_toBooleanOperation(eTermInfo*, const eTerm* goal, State state, dispatchTag tag = {}) {
    return visitLast(tag, goal, std::move(state));
  }
  State default_visit_constant(eTermInfo*, const eLiteral* literal, State state, dispatchTag = {}) {
    return this->visit_eLiteral(literal, std::move(state));
  }
  State default_visit_conversionOperation(eConversionInfo*, const eTypeExpression* type, const eTerm* term, State state,
                                          dispatchTag tag = {}) {
    return visitLast(tag, term, this->visit_eTypeExpression(type, std::move(state)));
  }
  State default_visit_termReference(eTermReferenceInfo* info, State state, dispatchTag tag = {}) {
    if (info->visitLabel() == visitLabel_) return state;
    info->visitLabel(visitLabel_);
    return visitLast(tag, info->term(), std::move(state));
  }
  State default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                             std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                             const eTerm* body, State state, dispatchTag tag = {}) {
    if (info->isClosure()) return default_visit_eTerm_list(info->capturedTerms(), std::move(state));
    if (arguments) state = this->visit_eTerm_list(*arguments, std::move(state));
    state = this->visit_eTerm(body, std::move(state));
    return visitLast(tag, result, std::move(state));
  }

  // --- Leaves ---
  State default_visit_noTerm(State state) { return state; }
  State default_visit_eLocation(const eLocation*, State state) { return state; }
  State default_visit_eTypeName(const eTypeName*, State state) { return state; }
  State default_visit_eFactLocation(const eFactLocation* factLocation, State state) {
    if (auto* location = factLocation->as<eFactLocation::location>())
      return this->visit_eLocation(location->value, std::move(state));
    return state;
  }
  State default_visit_eMatch(const eMatch* match, State state) {
    if (auto* literal = match->as<eMatch::matchLiteral>())
      return this->visit_eLiteral(literal->literal, std::move(state));
    return state;
  }
  State default_visit_eLiteral(const eLiteral* literal, State state) {
    if (auto* predicate = literal->as<eLiteral::predicate>())
      return default_visit_eTerm(predicate->object, std::move(state));
    if (auto* binary = literal->as<eLiteral::binary>())
      return default_visit_eTerm_list(binary->elements, std::move(state));
    return state;
  }
  State default_visit_eTypeExpression(const eTypeExpression* type, State state) {
    using T = eTypeExpression;
    switch (type->kind) {
      case T::Kind::formallyNamedType:
        return this->visit_eTypeExpression(type->as<T::formallyNamedType>()->type, std::move(state));
      case T::Kind::typeName:
        return this->visit_eTypeName(type->as<T::typeName>()->name, std::move(state));
      case T::Kind::typeMetaVariable:
        if (auto* bound = type->as<T::typeMetaVariable>()->info->_tryGetType())
          return this->visit_eTypeExpression(bound, std::move(state));
        return state;
      case T::Kind::typeApplication: {
        auto* application = type->as<T::typeApplication>();
        state = this->visit_eTypeName(application->name, std::move(state));
        return this->visit_eTypeExpression_list(application->arguments, std::move(state));
      }
      case T::Kind::arrowType: {
        auto* arrow = type->as<T::arrowType>();
        state = this->visit_eTypeExpression_list(arrow->arguments->list(), std::move(state));
        return this->visit_eTypeExpression(arrow->result, std::move(state));
      }
      case T::Kind::integralType: {
        auto* integral = type->as<T::integralType>();
        return visitNumeric(integral->base, integral->range, integral->size, std::move(state));
      }
      case T::Kind::floatType: {
        auto* real = type->as<T::floatType>();
        return visitNumeric(real->base, real->range, real->digits, std::move(state));
      }
      case T::Kind::compoundType:
        return this->visit_eTerm(type->as<T::compoundType>()->alignment, std::move(state));
      case T::Kind::boxType:
        return this->visit_eTypeExpression(type->as<T::boxType>()->type, std::move(state));
      case T::Kind::typeLibType:
        return this->visit_eTypeExpression(type->as<T::typeLibType>()->type, std::move(state));
      case T::Kind::objectType:
        return this->visit_eTypeExpression_list(type->as<T::objectType>()->arguments, std::move(state));
      case T::Kind::typeVariable:
      case T::Kind::builtInType:
      case T::Kind::noTypeExpression:
        return state;
    }
    return state;
  }

 private:
  // The support's own operations: the loops take a handed-over value, the
  // alternatives learn whether the dispatch called them.
  State visit_eTerm(const eTerm* term, State state) override {
    if (loops_.term.handOver(term)) return state;
    return default_visit_eTerm(term, std::move(state));
  }
  State visit_eTerm_list(List<const eTerm*> terms, State state) override {
    if (loops_.termList.handOver(terms)) return state;
    return default_visit_eTerm_list(terms, std::move(state));
  }
  State visit_caseMatchList(List<const eCaseMatch*> cases, State state) override {
    if (loops_.caseList.handOver(cases)) return state;
    return default_visit_caseMatchList(cases, std::move(state));
  }
  State visit_eTypeExpression_list(List<const eTypeExpression*> types, State state) override {
    if (loops_.typeList.handOver(types)) return state;
    return default_visit_eTypeExpression_list(types, std::move(state));
  }
#define ZRK_VISITOR_WITH_DIRECT(info, ...) \
  (info, __VA_ARGS__ __VA_OPT__(, ) std::move(state), dispatchTag(loops_.armed == info))
#define ZRK_VISITOR_FORWARD_DIRECT(name, parameters, arguments) \
  State name ZRK_VISITOR_STATE_PARAMETERS parameters override { \
    return default_##name ZRK_VISITOR_WITH_DIRECT arguments;    \
  }
#define ZRK_VISITOR_FORWARD(name, parameters, arguments)         \
  State name ZRK_VISITOR_STATE_PARAMETERS parameters override {  \
    return default_##name ZRK_VISITOR_STATE_ARGUMENTS arguments; \
  }
  ZRK_TERM_VISITOR_ALTERNATIVES(ZRK_VISITOR_FORWARD_DIRECT)
  ZRK_TERM_VISITOR_LEAVES(ZRK_VISITOR_FORWARD)
  ZRK_VISITOR_FORWARD(visit_eFactLocation, (const eFactLocation* factLocation), (factLocation))
#undef ZRK_VISITOR_FORWARD
#undef ZRK_VISITOR_FORWARD_DIRECT
#undef ZRK_VISITOR_WITH_DIRECT

  // One term: its alternative's operation with its fields.
  State dispatch(const eTerm* term, State state) {
    using E = eTerm;
    return eTree::visit(term, [&](auto* node) -> State {
      using A = std::remove_cvref_t<decltype(*node)>;
      if constexpr (std::is_same_v<A, E::noTerm>) {
        return this->visit_noTerm(std::move(state));
      } else {
        loops_.armed = node->info;
        State after = dispatchAlternative(node, std::move(state));
        loops_.armed = nullptr;
        return after;
      }
    });
  }
  template <class A>
  State dispatchAlternative(const A* node, State state) {
    using E = eTerm;
    auto* n = node;
    if constexpr (std::is_same_v<A, E::failTerm>)
      return this->visit_failTerm(n->info, std::move(state));
    else if constexpr (std::is_same_v<A, E::succeedTerm>)
      return this->visit_succeedTerm(n->info, std::move(state));
    else if constexpr (std::is_same_v<A, E::cutTerm>)
      return this->visit_cutTerm(n->info, std::move(state));
    else if constexpr (std::is_same_v<A, E::erroneousValue>)
      return this->visit_erroneousValue(n->info, std::move(state));
    else if constexpr (std::is_same_v<A, E::typeExpressionTerm>)
      return this->visit_termTypeExpression(n->info, n->type, std::move(state));
    else if constexpr (std::is_same_v<A, E::literalMatch>)
      return this->visit_literalMatch(n->info, n->location, n->literal, std::move(state));
    else if constexpr (std::is_same_v<A, E::commonCase>)
      return this->visit_commonCase(n->info, n->location, n->cases, n->otherwise, std::move(state));
    else if constexpr (std::is_same_v<A, E::functorMatch>)
      return this->visit_functorMatch(n->info, n->location, n->functor, std::move(state));
    else if constexpr (std::is_same_v<A, E::bind>)
      return this->visit_bind(n->info, n->location, n->value, std::move(state));
    else if constexpr (std::is_same_v<A, E::unify>)
      return this->visit_unify(n->info, n->left, n->right, std::move(state));
    else if constexpr (std::is_same_v<A, E::cutScope>)
      return this->visit_cutScope(n->info, n->body, std::move(state));
    else if constexpr (std::is_same_v<A, E::andTerm>)
      return this->visit_andTerm(n->info, n->first, n->second, std::move(state));
    else if constexpr (std::is_same_v<A, E::orTerm>)
      return this->visit_orTerm(n->info, n->first, n->second, std::move(state));
    else if constexpr (std::is_same_v<A, E::notTerm>)
      return this->visit_notTerm(n->info, n->goal, std::move(state));
    else if constexpr (std::is_same_v<A, E::ifThenElseTerm>)
      return this->visit_ifThenElseTerm(n->info, n->condition, n->then, n->else_, std::move(state));
    else if constexpr (std::is_same_v<A, E::foreachTerm>)
      return this->visit_forEach(n->info, n->generator, n->body, std::move(state));
    else if constexpr (std::is_same_v<A, E::hasDomainTerm>)
      return this->visit_hasDomain(n->info, n->type, n->term, std::move(state));
    else if constexpr (std::is_same_v<A, E::trapTerm>)
      return this->visit_trapTerm(n->info, n->body, n->catchLocation, n->handler, std::move(state));
    else if constexpr (std::is_same_v<A, E::finallyTerm>)
      return this->visit_finallyTerm(n->info, n->body, n->finally, std::move(state));
    else if constexpr (std::is_same_v<A, E::location>)
      return this->visit_location(n->info, n->value, std::move(state));
    else if constexpr (std::is_same_v<A, E::namedTerm>)
      return this->visit_namedTerm(n->info, n->scope, n->selector, std::move(state));
    else if constexpr (std::is_same_v<A, E::objectSelectorApplication>)
      return this->visit_objectSelectorApplication(n->info, n->object, n->selector, std::move(state));
    else if constexpr (std::is_same_v<A, E::termApplication>)
      return this->visit_termApplication(n->info, n->function, n->arguments, std::move(state));
    else if constexpr (std::is_same_v<A, E::box>)
      return this->visit_box(n->info, n->value, std::move(state));
    else if constexpr (std::is_same_v<A, E::unbox>)
      return this->visit_unbox(n->info, n->value, std::move(state));
    else if constexpr (std::is_same_v<A, E::typeLib>)
      return this->visit_typeLib(n->info, n->type, n->arguments, std::move(state));
    else if constexpr (std::is_same_v<A, E::factOperation>)
      return this->visit_factOperation(n->info, n->fact, n->factLocation, n->continuation, n->operationKind,
                                       std::move(state));
    else if constexpr (std::is_same_v<A, E::childThis>)
      return this->visit_childThis(n->info, n->location, std::move(state));
    else if constexpr (std::is_same_v<A, E::findallOperation>)
      return this->visit_findallOperation(n->info, n->template_, n->goal, std::move(state));
    else if constexpr (std::is_same_v<A, E::toBooleanOperation>)
      return this->visit_toBooleanOperation(n->info, n->goal, std::move(state));
    else if constexpr (std::is_same_v<A, E::constant>)
      return this->visit_constant(n->info, n->literal, std::move(state));
    else if constexpr (std::is_same_v<A, E::boundnessOperation>)
      return this->visit_boundnessOperation(n->info, n->variable, n->symbol, n->string, std::move(state));
    else if constexpr (std::is_same_v<A, E::conversionOperation>)
      return this->visit_conversionOperation(n->info, n->type, n->term, std::move(state));
    else if constexpr (std::is_same_v<A, E::termReference>)
      return this->visit_termReference(n->info, std::move(state));
    else if constexpr (std::is_same_v<A, E::anonymousPredicateTerm>)
      return this->visit_anonymousPredicateTerm(n->info, n->arguments, n->result, n->body, std::move(state));
    else
      static_assert(sizeof(A) == 0, "every term alternative has its operation");
  }

  // The last child of an alternative's default.
  State visitLast(dispatchTag tag, const eTerm* term, State state) {
    if (!tag.direct()) return this->visit_eTerm(term, std::move(state));
    loops_.term.arm(term);
    state = this->visit_eTerm(term, std::move(state));
    loops_.term.disarm();
    return state;
  }
  // The two children of a conjunction or disjunction, the state going from
  // the first to the second; the first handed to the loop and the second
  // deferred (the loop carries the state on) when both visits may be.
  State visitPair(dispatchTag tag, const eTerm* first, const eTerm* second, State state) {
    if (!tag.direct()) return visitLast(tag, second, this->visit_eTerm(first, std::move(state)));
    loops_.term.arm(first);
    state = this->visit_eTerm(first, std::move(state));
    loops_.term.disarm();
    if (!loops_.term.hasPending()) return visitLast(tag, second, std::move(state));
    loops_.deferred.push_back(second);
    return state;
  }
  State visitNumeric(std::optional<const eTypeName*> base, const eRange* range, const eTerm* size, State state) {
    if (base) state = this->visit_eTypeName(*base, std::move(state));
    state = this->visit_eTerm(range->low, std::move(state));
    state = this->visit_eTerm(range->high, std::move(state));
    return this->visit_eTerm(size, std::move(state));
  }

  uint64_t visitLabel_;
  visitLoops loops_;
};

#undef ZRK_VISITOR_STATE_ARGUMENTS
#undef ZRK_VISITOR_STATE_TAG_PARAMETERS
#undef ZRK_VISITOR_STATE_PARAMETERS

}  // namespace zrk::compiler

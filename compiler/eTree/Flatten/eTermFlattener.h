// The term flattener: rewrites a goal and lets a derived phase pull work
// out of expressions. Where a phase replaces a sub-term by something that
// needs work done first (a function call in an argument, replaced by a
// variable that a call placed before binds), it records that work as a
// pre-term with addPreTerm; the flattener puts the collected pre-terms in
// front of the nearest goal that holds the expression, and post-terms
// behind it.
//
// eTermFlattenerSupport rebuilds every term unchanged (a new node with the
// same information, noTerm itself); a phase derives from it, overrides the
// operations of the alternatives it changes and calls visit_eTerm(term)
// through self(). Each control construct flattens each of its goals by
// itself (the standalone form: the goal's own pre-terms before it, its
// post-terms after it, inside the construct); expressions thread the
// state, so their pre-terms reach the goal that contains them. Pre-terms
// added later stand before those added earlier; argument lists are
// visited from the last element to the first and a call's arguments
// before its function, so the pre-terms of a call read: the function's,
// then the first argument's, the second's, and so on. Operations that
// visit parts left to right (unify, bind, literal match, findall, fact
// operations) put the pre-terms of a later part before an earlier part's.
//
// The two forms of visit_eTerm overload one name: a class that overrides
// one of them names the other with a using-declaration. The support's own
// operations are private (a derived class reaches them as default_...):
// conjunctions, disjunctions and argument lists of any length are
// flattened in a loop as long as visit_eTerm, visit_eTerm_list and the
// chain's operations are not overridden; an override nests one frame per
// call.
//
// Two defaults write into shared information objects: the flattened term
// of a term reference (every time it is met; no visit label) and the
// flattened captured terms of a closure.
#pragma once

#include <optional>
#include <vector>

#include "compiler/eTree/Tools/eTermRewriter.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler {

class eTermFlattener {
 public:
  // The pre-terms and post-terms collected so far: each one term (a
  // conjunction) or noTerm.
  struct state {
    const eTerm* pre;
    const eTerm* post;
  };
  virtual ~eTermFlattener() = default;

  // The standalone form: the term flattened by itself, its own pre-terms
  // before it and post-terms after it.
  virtual const eTerm* visit_eTerm(const eTerm* term) = 0;
  // The state form: the dispatcher over the alternatives; `current` holds
  // the state before the visit and is left holding the state after it.
  virtual const eTerm* visit_eTerm(const eTerm* term, state& current) = 0;
  virtual List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, state& current) = 0;
  // The function and arguments of an application, the object of a member
  // access, the operands of a unification.
  virtual const eTerm* visit_CallArgument(const eTerm* term, state& current) = 0;

  // Control constructs: each goal standalone.
  virtual const eTerm* visit_notTerm(eFormulaInfo* info, const eTerm* goal) = 0;
  virtual const eTerm* visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) = 0;
  virtual const eTerm* visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) = 0;
  virtual const eTerm* visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                            const eTerm* else_) = 0;
  virtual const eTerm* visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body) = 0;
  virtual const eTerm* visit_toBooleanOperation(eTermInfo* info, const eTerm* goal) = 0;
  virtual const eTerm* visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                                      const eTerm* handler) = 0;
  virtual const eTerm* visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally) = 0;

  // Expressions: the state threaded through their parts.
  virtual const eTerm* visit_location(eTermInfo* info, const eLocation* location, state& current) = 0;
  virtual const eTerm* visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope, const eSelector* selector,
                                       state& current) = 0;
  virtual const eTerm* visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                       const eSelector* selector, state& current) = 0;
  virtual const eTerm* visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                             List<const eTerm*> arguments, state& current) = 0;
  virtual const eTerm* visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                    std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                                    const eTerm* body, state& current) = 0;
  virtual const eTerm* visit_literalMatch(eUnifyTermInfo* info, const eLocation* location, const eLiteral* literal,
                                          state& current) = 0;
  virtual const eTerm* visit_commonCase(eBaseInfo* info, const eLocation* location, List<const eCaseMatch*> cases,
                                        const eTerm* otherwise, state& current) = 0;
  virtual const eTerm* visit_functorMatch(eUnifyTermInfo* info, const eLocation* location, const eFunctor* functor,
                                          state& current) = 0;
  virtual const eTerm* visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value,
                                  state& current) = 0;
  virtual const eTerm* visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& current) = 0;
  virtual const eTerm* visit_box(eTermInfo* info, const eTerm* value, state& current) = 0;
  virtual const eTerm* visit_unbox(eTermInfo* info, const eTerm* value, state& current) = 0;
  virtual const eTerm* visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                                           const eTerm* continuation, eFactOperationKind kind, state& current) = 0;
  virtual const eTerm* visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type,
                                                 const eTerm* term, state& current) = 0;
  virtual const eTerm* visit_childThis(eTermInfo* info, const eLocation* location, state& current) = 0;
  virtual const eTerm* visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable, Symbol symbol,
                                                std::u16string_view string, state& current) = 0;
  virtual const eTerm* visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                              state& current) = 0;
  virtual const eTerm* visit_hasDomainTerm(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                                           state& current) = 0;
  virtual const eTerm* visit_termReference(eTermReferenceInfo* info, state& current) = 0;
  virtual const eTerm* visit_constant(eTermInfo* info, const eLiteral* literal, state& current) = 0;

  // Every location met in an expression.
  virtual const eLocation* visit_eLocation(const eLocation* location, state& current) = 0;
  virtual List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases) = 0;
  virtual const eLiteral* visit_eLiteral(const eLiteral* literal, state& current) = 0;
};

class eTermFlattenerSupport : public eTermFlattener {
 public:
  explicit eTermFlattenerSupport(eTreeContext& ctx) : ctx_(ctx) {}

  eTreeContext& context() const { return ctx_; }
  eTermFlattener& self() { return *this; }

  // s(noTerm, noTerm).
  static state emptyState();
  // The state with the pre-term placed before those collected already.
  state addPreTerm(const eTerm* preTerm, state current);
  // The pre-terms collected (noTerm when none).
  static const eTerm* getPreTerm(const state& current) { return current.pre; }

  // The defaults, for overrides that flatten the children too.
  const eTerm* default_visit_eTerm(const eTerm* term);
  const eTerm* default_visit_eTerm(const eTerm* term, state& current);
  List<const eTerm*> default_visit_eTerm_list(List<const eTerm*> terms, state& current);
  const eTerm* default_visit_CallArgument(const eTerm* term, state& current);
  const eTerm* default_visit_notTerm(eFormulaInfo* info, const eTerm* goal);
  const eTerm* default_visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second);
  const eTerm* default_visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second);
  const eTerm* default_visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                            const eTerm* else_);
  const eTerm* default_visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body);
  const eTerm* default_visit_toBooleanOperation(eTermInfo* info, const eTerm* goal);
  const eTerm* default_visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                                      const eTerm* handler);
  const eTerm* default_visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally);
  const eTerm* default_visit_location(eTermInfo* info, const eLocation* location, state& current);
  const eTerm* default_visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope, const eSelector* selector,
                                       state& current);
  const eTerm* default_visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                       const eSelector* selector, state& current);
  const eTerm* default_visit_termApplication(eApplicationInfo* info, const eTerm* function,
                                             List<const eTerm*> arguments, state& current);
  const eTerm* default_visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                    std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                                    const eTerm* body, state& current);
  const eTerm* default_visit_literalMatch(eUnifyTermInfo* info, const eLocation* location, const eLiteral* literal,
                                          state& current);
  const eTerm* default_visit_commonCase(eBaseInfo* info, const eLocation* location, List<const eCaseMatch*> cases,
                                        const eTerm* otherwise, state& current);
  const eTerm* default_visit_functorMatch(eUnifyTermInfo* info, const eLocation* location, const eFunctor* functor,
                                          state& current);
  const eTerm* default_visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value, state& current);
  const eTerm* default_visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& current);
  const eTerm* default_visit_box(eTermInfo* info, const eTerm* value, state& current);
  const eTerm* default_visit_unbox(eTermInfo* info, const eTerm* value, state& current);
  const eTerm* default_visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                                           const eTerm* continuation, eFactOperationKind kind, state& current);
  const eTerm* default_visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type,
                                                 const eTerm* term, state& current);
  const eTerm* default_visit_childThis(eTermInfo* info, const eLocation* location, state& current);
  const eTerm* default_visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable, Symbol symbol,
                                                std::u16string_view string, state& current);
  const eTerm* default_visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                              state& current);
  const eTerm* default_visit_hasDomainTerm(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                                           state& current);
  const eTerm* default_visit_termReference(eTermReferenceInfo* info, state& current);
  const eTerm* default_visit_constant(eTermInfo* info, const eLiteral* literal, state& current);
  const eLocation* default_visit_eLocation(const eLocation* location, state&) { return location; }
  List<const eCaseMatch*> default_visit_caseMatchList(List<const eCaseMatch*> cases);
  const eLiteral* default_visit_eLiteral(const eLiteral* literal, state& current);

 private:
  const eTerm* visit_eTerm(const eTerm* term) override;
  const eTerm* visit_eTerm(const eTerm* term, state& current) override;
  List<const eTerm*> visit_eTerm_list(List<const eTerm*> terms, state& current) override;
  const eTerm* visit_CallArgument(const eTerm* term, state& current) override {
    return default_visit_CallArgument(term, current);
  }
  const eTerm* visit_notTerm(eFormulaInfo* info, const eTerm* goal) override {
    return default_visit_notTerm(info, goal);
  }
  const eTerm* visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) override;
  const eTerm* visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second) override;
  const eTerm* visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                    const eTerm* else_) override {
    return default_visit_ifThenElseTerm(info, condition, then, else_);
  }
  const eTerm* visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body) override {
    return default_visit_forEach(info, generator, body);
  }
  const eTerm* visit_toBooleanOperation(eTermInfo* info, const eTerm* goal) override {
    return default_visit_toBooleanOperation(info, goal);
  }
  const eTerm* visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                              const eTerm* handler) override {
    return default_visit_trapTerm(info, body, catchLocation, handler);
  }
  const eTerm* visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally) override {
    return default_visit_finallyTerm(info, body, finally);
  }
  const eTerm* visit_location(eTermInfo* info, const eLocation* location, state& current) override {
    return default_visit_location(info, location, current);
  }
  const eTerm* visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope, const eSelector* selector,
                               state& current) override {
    return default_visit_namedTerm(info, scope, selector, current);
  }
  const eTerm* visit_objectSelectorApplication(eTermInfo* info, const eTerm* object, const eSelector* selector,
                                               state& current) override {
    return default_visit_objectSelectorApplication(info, object, selector, current);
  }
  const eTerm* visit_termApplication(eApplicationInfo* info, const eTerm* function, List<const eTerm*> arguments,
                                     state& current) override {
    return default_visit_termApplication(info, function, arguments, current);
  }
  const eTerm* visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                            std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                            const eTerm* body, state& current) override {
    return default_visit_anonymousPredicateTerm(info, arguments, result, body, current);
  }
  const eTerm* visit_literalMatch(eUnifyTermInfo* info, const eLocation* location, const eLiteral* literal,
                                  state& current) override {
    return default_visit_literalMatch(info, location, literal, current);
  }
  const eTerm* visit_commonCase(eBaseInfo* info, const eLocation* location, List<const eCaseMatch*> cases,
                                const eTerm* otherwise, state& current) override {
    return default_visit_commonCase(info, location, cases, otherwise, current);
  }
  const eTerm* visit_functorMatch(eUnifyTermInfo* info, const eLocation* location, const eFunctor* functor,
                                  state& current) override {
    return default_visit_functorMatch(info, location, functor, current);
  }
  const eTerm* visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value, state& current) override {
    return default_visit_bind(info, location, value, current);
  }
  const eTerm* visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& current) override {
    return default_visit_unify(info, left, right, current);
  }
  const eTerm* visit_box(eTermInfo* info, const eTerm* value, state& current) override {
    return default_visit_box(info, value, current);
  }
  const eTerm* visit_unbox(eTermInfo* info, const eTerm* value, state& current) override {
    return default_visit_unbox(info, value, current);
  }
  const eTerm* visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                                   const eTerm* continuation, eFactOperationKind kind, state& current) override {
    return default_visit_factOperation(info, fact, factLocation, continuation, kind, current);
  }
  const eTerm* visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type, const eTerm* term,
                                         state& current) override {
    return default_visit_conversionOperation(info, type, term, current);
  }
  const eTerm* visit_childThis(eTermInfo* info, const eLocation* location, state& current) override {
    return default_visit_childThis(info, location, current);
  }
  const eTerm* visit_boundnessOperation(eBoundnessInfo* info, eVariableInfo* variable, Symbol symbol,
                                        std::u16string_view string, state& current) override {
    return default_visit_boundnessOperation(info, variable, symbol, string, current);
  }
  const eTerm* visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                      state& current) override {
    return default_visit_findallOperation(info, template_, goal, current);
  }
  const eTerm* visit_hasDomainTerm(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                                   state& current) override {
    return default_visit_hasDomainTerm(info, type, term, current);
  }
  const eTerm* visit_termReference(eTermReferenceInfo* info, state& current) override {
    return default_visit_termReference(info, current);
  }
  const eTerm* visit_constant(eTermInfo* info, const eLiteral* literal, state& current) override {
    return default_visit_constant(info, literal, current);
  }
  const eLocation* visit_eLocation(const eLocation* location, state& current) override {
    return default_visit_eLocation(location, current);
  }
  List<const eCaseMatch*> visit_caseMatchList(List<const eCaseMatch*> cases) override {
    return default_visit_caseMatchList(cases);
  }
  const eLiteral* visit_eLiteral(const eLiteral* literal, state& current) override {
    return default_visit_eLiteral(literal, current);
  }

  // One term standalone through the object's state form, and the loop
  // that takes the chains' second operands handed to it.
  const eTerm* standaloneLoop(const eTerm* term);
  const eTerm* standaloneOne(const eTerm* term);
  // The term flattened by itself without going through the object's
  // standalone form.
  const eTerm* flattenDirectly(const eTerm* term);
  // The term with the state's pre-terms before it and post-terms after.
  const eTerm* placeAround(const state& collected, const eTerm* term);
  const eTerm* dispatch(const eTerm* term, state& current, bool direct);
  // A chain: the second operand goes to the standalone loop when the
  // chain's operation was called by a dispatch that the loop entered.
  const eTerm* chain(eFormulaInfo* info, const eTerm* first, const eTerm* second, bool isAnd, bool direct);

  eTreeContext& ctx_;
  // The term whose state form the standalone loop is entering, and the
  // information of the chain the dispatch is calling the operation of.
  const eTerm* enteringStateForm_ = nullptr;
  rewriteLoops loops_;
};

}  // namespace zrk::compiler

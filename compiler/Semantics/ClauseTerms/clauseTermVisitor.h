// The clause-term visitor of the scope linker: the state-threading term
// rewriter that links every name of a clause term, rewrites reserved
// terms and control constructs, and turns if-then-else values into
// formulas. One per scope linker (`eTermLinker`), made on first use.
//
// Every visit takes the state before it (`state&`) and leaves the state
// after it there. A term is visited as a formula (`_visit_eTerm`: the
// expression flag false for the visit) or as an expression
// (`_visit_expression`: the flag true, isDisabled_teTerm as asked); the
// rest goes through the rewriter's dispatch by alternative, which keeps
// both flags. Alternatives without an operation of their own here keep the
// rewriter's rebuild.
//
// Where each alternative goes:
//   control constructs (and, or, cut scope, not, foreach, try/catch,
//   try/finally, to-boolean, term reference)  controlConstructs.cpp
//   if-then-else, bind, unify, findall          ifThenElseExpressions.cpp
//   term application                            termApplications.cpp
//   named term, fact operation, object selector, type-expression term,
//   type library term, conversion, domain test, literal, anonymous
//   predicate                                   the named-term hooks below
//
// Conjunctions and disjunctions (nested either way) and applications
// nested in their last argument (list cells) are walked in loops, so their
// length takes no stack.
#pragma once

#include <optional>
#include <string>

#include "compiler/Semantics/Linker/scopeLinker.h"
#include "compiler/eTree/Tools/eTermRewriter_state.h"

namespace zrk::compiler::semantics {

class clauseTermVisitor : public eTermRewriter_stateSupport<state> {
 public:
  explicit clauseTermVisitor(scopeLinker& linker);

  scopeLinker& linker() const { return linker_; }

  // The term as a formula: the expression flag false for the visit.
  const eTerm* _visit_eTerm(const eTerm* term, state& st);
  // The term as an expression: the expression flag true and
  // isDisabled_teTerm `disabled` for the visit.
  const eTerm* _visit_expression(const eTerm* term, bool disabled, state& st);
  // The elements left to right as expressions, the state threaded.
  List<const eTerm*> _visit_expression_list(List<const eTerm*> terms, bool disabled, state& st);
  // The term as a formula from `start`, with the formulas its visit took
  // out placed around it; nothing reaches the caller's state.
  const eTerm* _doVisitEncapsulatedTerm(const eTerm* term, const state& start);
  // The rewriter's dispatch by alternative, flags untouched.
  const eTerm* genericDispatch(const eTerm* term, state& st) { return default_visit_eTerm(term, st); }

 private:
  const eTerm* visit_eTerm(const eTerm* term, state& st) override { return _visit_eTerm(term, st); }
  const eTerm* visit_andTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second, state& st) override;
  const eTerm* visit_orTerm(eFormulaInfo* info, const eTerm* first, const eTerm* second, state& st) override;
  const eTerm* visit_cutScope(eFormulaInfo* info, const eTerm* body, state& st) override;
  const eTerm* visit_notTerm(eFormulaInfo* info, const eTerm* goal, state& st) override;
  const eTerm* visit_toBooleanOperation(eTermInfo* info, const eTerm* goal, state& st) override;
  const eTerm* visit_forEach(eFormulaInfo* info, const eTerm* generator, const eTerm* body, state& st) override;
  const eTerm* visit_trapTerm(eFormulaInfo* info, const eTerm* body, const eLocation* catchLocation,
                              const eTerm* handler, state& st) override;
  const eTerm* visit_finallyTerm(eFormulaInfo* info, const eTerm* body, const eTerm* finally, state& st) override;
  const eTerm* visit_termReference(eTermReferenceInfo* info, state& st) override;
  // The chain of conjunctions and disjunctions under a link, in a loop.
  const eTerm* visitChain(bool isAnd, const eTerm* first, const eTerm* second, const state& start);

  const eTerm* visit_ifThenElseTerm(eFormulaInfo* info, const eTerm* condition, const eTerm* then,
                                    const eTerm* else_, state& st) override;
  const eTerm* visit_bind(eBaseInfo* info, const eLocation* location, const eTerm* value, state& st) override;
  const eTerm* visit_unify(eUnifyTermInfo* info, const eTerm* left, const eTerm* right, state& st) override;
  const eTerm* visit_findallOperation(eTermInfo* info, const eTerm* template_, const eTerm* goal,
                                      state& st) override;

  const eTerm* visit_termApplication(eApplicationInfo* info, const eTerm* function, List<const eTerm*> arguments,
                                     state& st) override;

  const eTerm* visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope, const eSelector* selector,
                               state& st) override;
  const eTerm* visit_factOperation(eTermInfo* info, const eTerm* fact, const eFactLocation* factLocation,
                                   const eTerm* continuation, eFactOperationKind kind, state& st) override;
  const eTerm* visit_objectSelectorApplication(eTermInfo* info, const eTerm* object, const eSelector* selector,
                                               state& st) override;
  const eTerm* visit_termTypeExpression(eBaseInfo* info, const eTypeExpression* type, state& st) override;
  const eTerm* visit_typeLib(eBaseInfo* info, const eTypeName* type, List<const eTerm*> arguments,
                             state& st) override;
  const eTerm* visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type, const eTerm* term,
                                         state& st) override;
  const eTerm* visit_hasDomain(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                               state& st) override;
  const eLiteral* visit_eLiteral(const eLiteral* literal, state& st) override;
  const eTerm* visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                            std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                            const eTerm* body, state& st) override;

  scopeLinker& linker_;
};

// --- The named-term hooks ---------------------------------------------------
// The visits of names and of the terms around them, and the compile-time
// names the reserved-term rewriting asks for. Each visit takes the state
// before it and leaves the state after it in `st`.

// A name, maybe scope-qualified, applied or standing alone.
const eTerm* _visit_namedTerm(clauseTermVisitor& visitor, eTermInfo* info, const eScopeExprOpt* scope,
                              const eSelector* selector, state& st);
// A fact operation, an assignment included.
const eTerm* _visit_factOperation(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* fact,
                                  const eFactLocation* factLocation, const eTerm* continuation,
                                  eFactOperationKind kind, state& st);
const eTerm* _visit_objectSelectorApplication(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* object,
                                              const eSelector* selector, state& st);
const eTerm* _visit_termTypeExpression(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeExpression* type,
                                       state& st);
const eTerm* _visit_typeLib(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeName* type,
                            List<const eTerm*> arguments, state& st);
const eTerm* _visit_conversionOperation(clauseTermVisitor& visitor, eConversionInfo* info,
                                        const eTypeExpression* type, const eTerm* term, state& st);
const eTerm* _visit_hasDomainTerm(clauseTermVisitor& visitor, eFormulaInfo* info, const eTypeExpression* type,
                                  const eTerm* term, state& st);
const eLiteral* _visit_eLiteral(clauseTermVisitor& visitor, const eLiteral* literal, state& st);
const eTerm* _visit_anonymousPredicateTerm(clauseTermVisitor& visitor, eAnonymousPredicateTermInfo* info,
                                           std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                           const eTerm* body, state& st);

// Compile-time names, at the cursor of the reserved term that asks.
std::u16string _getPredicateName(scopeLinker& linker, const syntax::cursor& at);
std::u16string _getPredicateFullName(scopeLinker& linker, const syntax::cursor& at, eScopeSupport& scope);
std::u16string _getClassName(scopeLinker& linker, eScopeSupport& scope);
std::u16string _getSourceFileName(scopeLinker& linker, const syntax::cursor& at);
std::u16string _getSourceFileTimeStamp(scopeLinker& linker, const syntax::cursor& at);
std::u16string _getConstantName(scopeLinker& linker, const syntax::cursor& at);
// The program point of the clause or constant being linked; null, after
// its report, where neither is.
const eTerm* _tryCreateProgramPointTerm_withCheck(scopeLinker& linker, eApplicationInfo* info, eScopeSupport& scope);

}  // namespace zrk::compiler::semantics

// The visitor's entries, its formula and expression visits, and the
// alternatives handed to the named-term hooks.
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"

#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"

namespace zrk::compiler::semantics {

clauseTermVisitor& scopeLinker::eTermLinker() {
  if (!eTermLinker_) eTermLinker_ = std::make_unique<clauseTermVisitor>(*this);
  return *eTermLinker_;
}

std::pair<state, const eTerm*> scopeLinker::_visit_expression(const eTerm* term, bool disabled, const state& in) {
  state st = in;
  const eTerm* visited = eTermLinker()._visit_expression(term, disabled, st);
  return {st, visited};
}

std::pair<state, List<const eTerm*>> scopeLinker::_visit_expression_list(List<const eTerm*> terms, bool disabled,
                                                                         const state& in) {
  state st = in;
  List<const eTerm*> visited = eTermLinker()._visit_expression_list(terms, disabled, st);
  return {st, visited};
}

std::pair<state, const eTerm*> scopeLinker::_visit_eTerm(const eTerm* term, const state& in) {
  state st = in;
  const eTerm* visited = eTermLinker()._visit_eTerm(term, st);
  return {st, visited};
}

clauseTermVisitor::clauseTermVisitor(scopeLinker& linker)
    : eTermRewriter_stateSupport<state>(linker.treeContext()), linker_(linker) {}

const eTerm* clauseTermVisitor::_visit_eTerm(const eTerm* term, state& st) {
  flagsFor flags(linker_, false, linker_.isDisabled_teTerm);
  return genericDispatch(term, st);
}

const eTerm* clauseTermVisitor::_visit_expression(const eTerm* term, bool disabled, state& st) {
  flagsFor flags(linker_, true, disabled);
  return genericDispatch(term, st);
}

List<const eTerm*> clauseTermVisitor::_visit_expression_list(List<const eTerm*> terms, bool disabled, state& st) {
  ListBuilder visited(context().arena());
  for (const eTerm* term : terms) visited.append(_visit_expression(term, disabled, st));
  return visited.list<const eTerm*>();
}

const eTerm* clauseTermVisitor::_doVisitEncapsulatedTerm(const eTerm* term, const state& start) {
  state st = start;
  const eTerm* visited = _visit_eTerm(term, st);
  return _combineTermAndState(linker_, visited, st);
}

// --- Alternatives of the named-term hooks ------------------------------------

const eTerm* clauseTermVisitor::visit_namedTerm(eTermInfo* info, const eScopeExprOpt* scope,
                                                const eSelector* selector, state& st) {
  return _visit_namedTerm(*this, info, scope, selector, st);
}

const eTerm* clauseTermVisitor::visit_factOperation(eTermInfo* info, const eTerm* fact,
                                                    const eFactLocation* factLocation, const eTerm* continuation,
                                                    eFactOperationKind kind, state& st) {
  return _visit_factOperation(*this, info, fact, factLocation, continuation, kind, st);
}

const eTerm* clauseTermVisitor::visit_objectSelectorApplication(eTermInfo* info, const eTerm* object,
                                                                const eSelector* selector, state& st) {
  return _visit_objectSelectorApplication(*this, info, object, selector, st);
}

const eTerm* clauseTermVisitor::visit_termTypeExpression(eBaseInfo* info, const eTypeExpression* type, state& st) {
  return _visit_termTypeExpression(*this, info, type, st);
}

const eTerm* clauseTermVisitor::visit_typeLib(eBaseInfo* info, const eTypeName* type, List<const eTerm*> arguments,
                                              state& st) {
  return _visit_typeLib(*this, info, type, arguments, st);
}

const eTerm* clauseTermVisitor::visit_conversionOperation(eConversionInfo* info, const eTypeExpression* type,
                                                          const eTerm* term, state& st) {
  return _visit_conversionOperation(*this, info, type, term, st);
}

const eTerm* clauseTermVisitor::visit_hasDomain(eFormulaInfo* info, const eTypeExpression* type, const eTerm* term,
                                                state& st) {
  return _visit_hasDomainTerm(*this, info, type, term, st);
}

const eLiteral* clauseTermVisitor::visit_eLiteral(const eLiteral* literal, state& st) {
  return _visit_eLiteral(*this, literal, st);
}

const eTerm* clauseTermVisitor::visit_anonymousPredicateTerm(eAnonymousPredicateTermInfo* info,
                                                             std::optional<List<const eTerm*>> arguments,
                                                             const eTerm* result, const eTerm* body, state& st) {
  return _visit_anonymousPredicateTerm(*this, info, arguments, result, body, st);
}

}  // namespace zrk::compiler::semantics

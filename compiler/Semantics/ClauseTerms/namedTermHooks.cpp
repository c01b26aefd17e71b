// STAND-IN for the named-term visits and the compile-time names until they
// are built: every term is rebuilt as the rewriter rebuilds it, nothing is
// looked up or reported; compile-time names are empty and no program point
// is made (the application is then linked as an ordinary one).
#include "compiler/Semantics/ClauseTerms/clauseTermVisitor.h"

namespace zrk::compiler::semantics {

const eTerm* _visit_namedTerm(clauseTermVisitor& visitor, eTermInfo* info, const eScopeExprOpt* scope,
                              const eSelector* selector, state& st) {
  return visitor.default_visit_namedTerm(info, scope, selector, st);
}

const eTerm* _visit_factOperation(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* fact,
                                  const eFactLocation* factLocation, const eTerm* continuation,
                                  eFactOperationKind kind, state& st) {
  return visitor.default_visit_factOperation(info, fact, factLocation, continuation, kind, st);
}

const eTerm* _visit_objectSelectorApplication(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* object,
                                              const eSelector* selector, state& st) {
  return visitor.default_visit_objectSelectorApplication(info, object, selector, st);
}

const eTerm* _visit_termTypeExpression(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeExpression* type,
                                       state& st) {
  return visitor.default_visit_termTypeExpression(info, type, st);
}

const eTerm* _visit_typeLib(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeName* type,
                            List<const eTerm*> arguments, state& st) {
  return visitor.default_visit_typeLib(info, type, arguments, st);
}

const eTerm* _visit_conversionOperation(clauseTermVisitor& visitor, eConversionInfo* info,
                                        const eTypeExpression* type, const eTerm* term, state& st) {
  return visitor.default_visit_conversionOperation(info, type, term, st);
}

const eTerm* _visit_hasDomainTerm(clauseTermVisitor& visitor, eFormulaInfo* info, const eTypeExpression* type,
                                  const eTerm* term, state& st) {
  return visitor.default_visit_hasDomain(info, type, term, st);
}

const eLiteral* _visit_eLiteral(clauseTermVisitor& visitor, const eLiteral* literal, state& st) {
  return visitor.default_visit_eLiteral(literal, st);
}

const eTerm* _visit_anonymousPredicateTerm(clauseTermVisitor& visitor, eAnonymousPredicateTermInfo* info,
                                           std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                           const eTerm* body, state& st) {
  return visitor.default_visit_anonymousPredicateTerm(info, arguments, result, body, st);
}

std::u16string _getPredicateName(scopeLinker&, const syntax::cursor&) { return {}; }
std::u16string _getPredicateFullName(scopeLinker&, const syntax::cursor&, eScopeSupport&) { return {}; }
std::u16string _getClassName(scopeLinker&, eScopeSupport&) { return {}; }
std::u16string _getSourceFileName(scopeLinker&, const syntax::cursor&) { return {}; }
std::u16string _getSourceFileTimeStamp(scopeLinker&, const syntax::cursor&) { return {}; }
std::u16string _getConstantName(scopeLinker&, const syntax::cursor&) { return {}; }
const eTerm* _tryCreateProgramPointTerm_withCheck(scopeLinker&, eApplicationInfo*, eScopeSupport&) { return nullptr; }

}  // namespace zrk::compiler::semantics

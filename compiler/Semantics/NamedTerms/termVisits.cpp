// The visits of the terms around names: an object selector's object (its
// member is chosen later, from the object's type), types written in term
// position, conversions and domain tests with their types, binary
// literals' elements, anonymous predicates linked like clauses; and the
// attribute kinds the on-use checks of a clause's names skip.
#include "compiler/Semantics/ClauseTerms/visitState.h"
#include "compiler/Semantics/MemberLinking/memberLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Semantics/TypeLinking/typeExpressionLinking.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::semantics {

namespace {

// Alone in a formula, Obj:p is a call without arguments.
const eTerm* _mk_objectSelectorApplication(scopeLinker& linker, eTermInfo* info, const eTerm* object,
                                           const eSelector* selector) {
  eTreeContext& ctx = linker.treeContext();
  const eTerm* term = eTree::make<eTerm::objectSelectorApplication>(ctx, info, object, selector);
  if (linker.currentArity >= 0 || linker.currentIsExpression) return term;
  return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, info->getCursor()), term,
                                             List<const eTerm*>{});
}

void linkType(scopeLinker& linker, const eTypeExpression* type) {
  link_eTypeExpression(linker, type, true, _mk_ignoredAttributesForOnUseCheck(linker));
}

}  // namespace

const eTerm* _visit_objectSelectorApplication(clauseTermVisitor& visitor, eTermInfo* info, const eTerm* object,
                                              const eSelector* selector, state& st) {
  const eTerm* object2;
  {
    arityFor none(visitor.linker(), -1);
    object2 = visitor._visit_expression(object, true, st);
  }
  return _mk_objectSelectorApplication(visitor.linker(), info, object2, selector);
}

const eTerm* _visit_termTypeExpression(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeExpression* type,
                                       state&) {
  scopeLinker& linker = visitor.linker();
  linkType(linker, type);
  if (linker.isDisabled_teTerm)
    linker.messages().errorAndContinue(
        info->getCursor().where,
        message(MessageKind::illegalUseOfTypeExpression, {eTools::typeExpression2Message(type)}));
  return eTree::make<eTerm::typeExpressionTerm>(linker.treeContext(), info, type);
}

const eTerm* _visit_typeLib(clauseTermVisitor& visitor, eBaseInfo* info, const eTypeName*, List<const eTerm*>,
                            state&) {
  visitor.linker().treeContext().internalError(
      info->getCursor().where, u"typeLib-term not supported at this stage of compiler (_visit_typeLib)");
}

const eTerm* _visit_conversionOperation(clauseTermVisitor& visitor, eConversionInfo* info,
                                        const eTypeExpression* type, const eTerm* term, state& st) {
  linkType(visitor.linker(), type);
  const eTerm* converted = visitor._visit_expression(term, true, st);
  return eTree::make<eTerm::conversionOperation>(visitor.context(), info, type, converted);
}

const eTerm* _visit_hasDomainTerm(clauseTermVisitor& visitor, eFormulaInfo* info, const eTypeExpression* type,
                                  const eTerm* term, state& st) {
  linkType(visitor.linker(), type);
  const eTerm* tested = visitor._visit_expression(term, true, st);
  return eTree::make<eTerm::hasDomainTerm>(visitor.context(), info, type, tested);
}

const eLiteral* _visit_eLiteral(clauseTermVisitor& visitor, const eLiteral* literal, state& st) {
  auto* binary = literal->as<eLiteral::binary>();
  if (!binary) return visitor.default_visit_eLiteral(literal, st);
  return eTree::make<eLiteral::binary>(visitor.context(), visitor._visit_expression_list(binary->elements, true, st));
}

const eTerm* _visit_anonymousPredicateTerm(clauseTermVisitor& visitor, eAnonymousPredicateTermInfo* info,
                                           std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                           const eTerm* body, state& st) {
  scopeLinker& linker = visitor.linker();
  state own = emptyOutState();
  std::optional<List<const eTerm*>> arguments2;
  if (arguments) arguments2 = visitor._visit_expression_list(*arguments, true, own);
  const eTerm* body2;
  {
    arityFor none(linker, -1);
    body2 = visitor._doVisitEncapsulatedTerm(body, emptyInState());
  }
  const eTerm* result2 = visitor._visit_expression(result, true, own);
  // What the arguments and the return value take out runs after the body,
  // as for a clause; nothing leaks into the enclosing term (st is kept).
  return eTree::make<eTerm::anonymousPredicateTerm>(visitor.context(), info, arguments2, result2,
                                                    _combineTermAndState(linker, body2, own));
}

ignoredAttributes _mk_ignoredAttributesForOnUseCheck(scopeLinker& linker) {
  ignoredAttributes ignored;
  if (const eClauseInfo* clause = linker.tryGetClauseInfo())
    if (const eMemberDeclaration* member = clause->_tryGetMemberDeclaration())
      ignored = eTools::getMemberInfo(member)->ignoredAttributes_forOnUseCheck();
  ignoredAttributes own = _mk_ignoredAttributesForOnUseCheck_currentScope(linker);
  ignored.insert(ignored.end(), own.begin(), own.end());
  return ignored;
}

ignoredAttributes _mk_ignoredAttributesForOnUseCheck_currentScope(scopeLinker& linker) {
  eScopeSupport* current = linker.tryGetCurrentScope();
  return current ? current->ignoredAttributes_forOnUseCheck() : ignoredAttributes{};
}

}  // namespace zrk::compiler::semantics

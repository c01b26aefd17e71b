// The visits of the terms around names: an object selector's object (its
// member is chosen later, from the object's type), types written in term
// position, conversions and domain tests with their types, binary
// literals' elements, anonymous predicates linked like clauses; and the
// attribute kinds the on-use checks of a clause's names skip.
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

// currentArity as it was, back on every way out.
class arityGuard {
 public:
  arityGuard(scopeLinker& linker, int32_t arity) : linker_(linker), previous_(linker.currentArity) {
    linker_.currentArity = arity;
  }
  arityGuard(const arityGuard&) = delete;
  arityGuard& operator=(const arityGuard&) = delete;
  ~arityGuard() { linker_.currentArity = previous_; }

 private:
  scopeLinker& linker_;
  int32_t previous_;
};

// Alone in a formula, Obj:p is a call without arguments.
const eTerm* _mk_objectSelectorApplication(scopeLinker& linker, eTermInfo* info, const eTerm* object,
                                           const eSelector* selector) {
  eTreeContext& ctx = linker.treeContext();
  const eTerm* term = eTree::make<eTerm::objectSelectorApplication>(ctx, info, object, selector);
  if (linker.currentArity >= 0 || linker.currentIsExpression) return term;
  return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, info->getCursor()), term,
                                             List<const eTerm*>{});
}

}  // namespace

visitResult _visit_objectSelectorApplication(scopeLinker& linker, eTermInfo* info, const eTerm* object,
                                             const eSelector* selector, const state& in) {
  std::pair<state, const eTerm*> visited;
  {
    arityGuard none(linker, -1);
    visited = linker._visit_expression(object, true, in);
  }
  return {visited.first, _mk_objectSelectorApplication(linker, info, visited.second, selector)};
}

visitResult _visit_termTypeExpression(scopeLinker& linker, eBaseInfo* info, const eTypeExpression* type,
                                      const state& in) {
  link_eTypeExpression(linker, type, true, _mk_ignoredAttributesForOnUseCheck(linker));
  if (linker.isDisabled_teTerm)
    linker.messages().errorAndContinue(
        info->getCursor().where,
        message(MessageKind::illegalUseOfTypeExpression, {eTools::typeExpression2Message(type)}));
  return {in, eTree::make<eTerm::typeExpressionTerm>(linker.treeContext(), info, type)};
}

void _visit_typeLib(scopeLinker& linker, eBaseInfo* info) {
  linker.treeContext().internalError(info->getCursor().where,
                                     u"typeLib-term not supported at this stage of compiler (_visit_typeLib)");
}

visitResult _visit_conversionOperation(scopeLinker& linker, eConversionInfo* info, const eTypeExpression* type,
                                       const eTerm* term, const state& in) {
  link_eTypeExpression(linker, type, true, _mk_ignoredAttributesForOnUseCheck(linker));
  auto [after, converted] = linker._visit_expression(term, true, in);
  return {after, eTree::make<eTerm::conversionOperation>(linker.treeContext(), info, type, converted)};
}

visitResult _visit_hasDomainTerm(scopeLinker& linker, eFormulaInfo* info, const eTypeExpression* type,
                                 const eTerm* term, const state& in) {
  link_eTypeExpression(linker, type, true, _mk_ignoredAttributesForOnUseCheck(linker));
  auto [after, tested] = linker._visit_expression(term, true, in);
  return {after, eTree::make<eTerm::hasDomainTerm>(linker.treeContext(), info, type, tested)};
}

std::pair<state, const eLiteral*> _visit_eLiteral(scopeLinker& linker, const eLiteral* literal, const state& in) {
  auto* binary = literal->as<eLiteral::binary>();
  // The other literals hold no names.
  if (!binary) return {in, literal};
  auto [after, elements] = linker._visit_expression_list(binary->elements, true, in);
  return {after, eTree::make<eLiteral::binary>(linker.treeContext(), elements)};
}

visitResult _visit_anonymousPredicateTerm(scopeLinker& linker, eAnonymousPredicateTermInfo* info,
                                          std::optional<List<const eTerm*>> arguments, const eTerm* result,
                                          const eTerm* body, const state& in) {
  state afterArguments = emptyOutState();
  std::optional<List<const eTerm*>> arguments2;
  if (arguments) std::tie(afterArguments, arguments2) = linker._visit_expression_list(*arguments, true, afterArguments);
  const eTerm* body2;
  {
    arityGuard none(linker, -1);
    auto [afterBody, body1] = linker._visit_eTerm(body, emptyInState());
    body2 = _combineTermAndState(linker, body1, afterBody);
  }
  auto [afterResult, result2] = linker._visit_expression(result, true, afterArguments);
  // What the arguments and the return value take out runs after the body,
  // as for a clause; nothing leaks into the enclosing term.
  return {in, eTree::make<eTerm::anonymousPredicateTerm>(linker.treeContext(), info, arguments2, result2,
                                                         _combineTermAndState(linker, body2, afterResult))};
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

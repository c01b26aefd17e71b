// The visit of a named term: its qualifier linked, the explicit finaliser
// call refused, the name looked up, the declarations that cannot stand
// where the name stands dropped, the rest stored in the name's
// information, and a bare call rewritten into an application.
#include "compiler/Semantics/Linker/scopeExpressionLinking.h"
#include "compiler/Semantics/NamedTerms/namedTerms.h"
#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/Calculate/semanticReports.h"
#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/DeclInfo/ePredicateInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/Tools/eTermRewriter.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/eTypeExpressionList.h"
#include "foundation/format.h"

namespace zrk::compiler::semantics {

namespace {

using D = eMemberDeclaration;
using basicTypes::specialPredicates;

// The arrow type's argument list is empty and, when asked, it returns
// nothing.
bool isArrowWithoutArguments(const eTypeExpression* type, bool withoutResult) {
  auto* arrow = type->as<eTypeExpression::arrowType>();
  if (!arrow) return false;
  std::optional<List<const eTypeExpression*>> arguments = arrow->arguments->_tryGetList();
  if (!arguments || !arguments->empty()) return false;
  return !withoutResult || arrow->result->kind == eTypeExpression::Kind::noTypeExpression;
}

bool isPredicateOrFact(const eMemberDeclaration* member) {
  return member->kind == D::Kind::predicate || member->kind == D::Kind::constructor || member->kind == D::Kind::fact;
}

// The special term of fail and succeed; null for every other predicate.
const eTerm* _speciallyHandledPredicateCall_2_SpecialTerm_IfPossible(eTreeContext& ctx, specialPredicates special,
                                                                     const eTermInfo& info) {
  if (special == specialPredicates::failPredicate)
    return eTree::make<eTerm::failTerm>(ctx, eBaseTermInfo::_new(ctx, info.getCursor()));
  if (special == specialPredicates::succeedPredicate)
    return eTree::make<eTerm::succeedTerm>(ctx, eBaseTermInfo::_new_succeed(ctx, info.getCursor(), true));
  return nullptr;
}

const eTerm* applyToNoArguments(eTreeContext& ctx, eTermInfo* info, const eScopeExprOpt* qualifier,
                                const eSelector* selector) {
  return eTree::make<eTerm::termApplication>(ctx, eApplicationInfo::_new(ctx, info->getCursor()),
                                             eTree::make<eTerm::namedTerm>(ctx, info, qualifier, selector),
                                             List<const eTerm*>{});
}

const eTerm* _mk_SpecialTermOrApply(eTreeContext& ctx, const eMemberDeclaration* member, eTermInfo* info,
                                    const eScopeExprOpt* qualifier, const eSelector* selector) {
  if (auto* predicate = member->as<D::predicate>())
    if (std::optional<specialPredicates> special = predicate->info->speciallyHandledPredicateOpt())
      if (const eTerm* term = _speciallyHandledPredicateCall_2_SpecialTerm_IfPossible(ctx, *special, *info))
        return term;
  return applyToNoArguments(ctx, info, qualifier, selector);
}

}  // namespace

const eTerm* _visit_namedTerm(clauseTermVisitor& visitor, eTermInfo* info, const eScopeExprOpt* qualifier,
                              const eSelector* selector, state&) {
  scopeLinker& linker = visitor.linker();
  link_eScopeExprOpt_toClassOrInteface(linker, qualifier, info->getCursor(), false,
                                       linker.ignoredClauseAttributes_forOnUseCheck);
  checkForbiddenCall(linker, selector);
  eNamedTermInfo& name = *selector->info;
  lookUpIdent request{selector->symbol, linker.currentArity, _getLookUpKind(linker, name),
                      reportError::at(name.getCursor(), std::u16string(selector->string))};
  propertyFilterKind filter = _getPropertyFilterKind_forNamedTerm(linker);
  declSubstList found = _getDeclList_forNamedTerm(linker, qualifier, request, filter);
  declSubstList values =
      _filterOffBuiltInPredicatesDisabledAsPointers_withErrorIfListBecomeEmpty(linker, info, selector->string, found);
  declSubstList kept = values;
  if (qualifier->kind == eScopeExprOpt::Kind::noScope) {
    kept = _filterOffExtraProperties(linker, values, filter);
    errorOnPropertyAssignment_IfListBecomeEmpty(linker, name, values, kept, qualifier, selector->string);
  }
  name.declSubstList(rewrittenList(linker.treeContext(), kept, {}));
  return _mk_namedTermOrApply(linker, info, qualifier, selector);
}

void checkForbiddenCall(scopeLinker& linker, const eSelector* selector) {
  if (linker.currentArity != 0 || selector->symbol != intern(u"finalize")) return;
  linker.messages().errorAndContinue(
      selector->info->getCursor().where,
      message(MessageKind::predicateCanNotBeCalledDirectly, {std::u16string(selector->string)}));
}

declSubstList _filterOffBuiltInPredicatesDisabledAsPointers_withErrorIfListBecomeEmpty(scopeLinker& linker,
                                                                                       eTermInfo* info,
                                                                                       std::u16string_view text,
                                                                                       const declSubstList& found) {
  if (linker.currentArity >= 0 || !linker.currentIsExpression || found.empty()) return found;
  declSubstList kept;
  for (const declSubst* each : found)
    if (!isBuiltInPredicateDisabledAsPointer(each)) kept.push_back(each);
  if (kept.empty())
    linker.messages().errorAndContinue(info->getCursor().where,
                                       message(MessageKind::undeclaredIdentifier, {std::u16string(text)}));
  return kept;
}

bool isBuiltInPredicateDisabledAsPointer(const declSubst* found) {
  if (found->member->kind == D::Kind::reservedTerm) return true;
  auto* predicate = found->member->as<D::predicate>();
  if (!predicate) return false;
  std::optional<specialPredicates> special = predicate->info->speciallyHandledPredicateOpt();
  return special && !isSpeciallyHandledPredicateCanBeUsedAsPointer(*special);
}

bool isSpeciallyHandledPredicateCanBeUsedAsPointer(specialPredicates special) {
  switch (special) {
    case specialPredicates::failPredicate:
    case specialPredicates::succeedPredicate:
    case specialPredicates::errorExitPredicate:
    case specialPredicates::comparePredicate:
    case specialPredicates::inPredicate_test:
    case specialPredicates::inPredicate_iterate: return true;
    default: return false;
  }
}

void errorOnPropertyAssignment_IfListBecomeEmpty(scopeLinker& linker, const eNamedTermInfo& name,
                                                 const declSubstList& before, const declSubstList& after,
                                                 const eScopeExprOpt* qualifier, std::u16string_view text) {
  if (before.empty() || !after.empty()) return;
  const syntax::cursor& at = name.getCursor();
  if (auto* property = before.front()->member->as<D::property>()) {
    auto* qualified = qualifier->as<eScopeExprOpt::scope>();
    eTools::reportUndeclaredPropertyByFlow(linker.treeContext(), at,
                                           qualified ? qualified->value->info->tryGetScope() : nullptr,
                                           *property->info);
    return;
  }
  linker.messages().errorAndContinue(
      at.where, message(MessageKind::undeclaredFactVariable,
                        {zrk::format(u"%s::%s", linker.currentScope().message(), std::u16string(text))}));
}

const eTerm* _mk_namedTermOrApply(scopeLinker& linker, eTermInfo* info, const eScopeExprOpt* qualifier,
                                  const eSelector* selector) {
  eTreeContext& ctx = linker.treeContext();
  List<const eMemberDeclaration*> members = selector->info->_getMemberDeclarationList();
  if (linker.currentArity < 0 && !members.empty()) {
    const eMemberDeclaration* first = members.front();
    const eTypeExpression* type = eTools::getMemberType(first);
    if (first->kind == D::Kind::functor && isArrowWithoutArguments(type, false))
      return applyToNoArguments(ctx, info, qualifier, selector);
    if (!linker.currentIsExpression && isPredicateOrFact(first) && isArrowWithoutArguments(type, true))
      return _mk_SpecialTermOrApply(ctx, first, info, qualifier, selector);
  }
  return eTree::make<eTerm::namedTerm>(ctx, info, qualifier, selector);
}

}  // namespace zrk::compiler::semantics

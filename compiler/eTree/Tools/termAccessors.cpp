#include "compiler/eTree/Tools/termAccessors.h"

#include "compiler/eTree/ClauseInfo/eApplicationInfo.h"
#include "compiler/eTree/ClauseInfo/eConversionInfo.h"
#include "compiler/eTree/ClauseInfo/eNamedTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/effectiveTypes.h"
#include "compiler/eTree/messageTexts.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

eFormulaInfo* tryGetTermInfo(const eTerm* term) {
  using E = eTerm;
  for (;;) {
    if (auto* reference = term->as<E::termReference>()) {
      term = reference->info->term();
      continue;
    }
    return eTree::visit(term, [](auto* t) -> eFormulaInfo* {
      if constexpr (requires { t->info; }) {
        if constexpr (std::is_convertible_v<decltype(t->info), eFormulaInfo*>) return t->info;
      }
      return nullptr;
    });
  }
}

eFormulaInfo* mustGetTermInfo(eTreeContext& ctx, const eTerm* term) {
  if (auto* info = tryGetTermInfo(term)) return info;
  ctx.internalError(getCursor_eTerm(term).where, u"%s: Cannot receive term info from term '%s'",
                    {std::u16string(u"eTools::mustGetTermInfo"), term2Message(term)});
}

const eMemberDeclaration* tryGetMemberFromSelector(const eSelector* selector) {
  if (auto* member = selector->info->_tryGetMemberDeclaration()) return member;
  auto candidates = selector->info->declSubstList();
  if (candidates.size() == 1) return candidates.front()->member;
  return nullptr;
}

const eMemberDeclaration* tryGetMemberDeclaration_eTerm(const eTerm* term) {
  using E = eTerm;
  for (;;) {
    if (auto* named = term->as<E::namedTerm>()) return tryGetMemberFromSelector(named->selector);
    if (auto* access = term->as<E::objectSelectorApplication>()) return tryGetMemberFromSelector(access->selector);
    if (auto* boxed = term->as<E::box>())
      term = boxed->value;
    else if (auto* unboxed = term->as<E::unbox>())
      term = unboxed->value;
    else
      return nullptr;
  }
}

const eTypeExpression* getType(eTreeContext& ctx, const eTerm* term) {
  if (auto* typeTerm = term->as<eTerm::typeExpressionTerm>())
    return eTree::make<eTypeExpression::typeLibType>(ctx, getEffectiveType(ctx, typeTerm->type));
  if (auto* info = tryGetTermInfo(term)) return getEffectiveType(ctx, info->_getType());
  return eTree::noTypeExpression();
}

const eTypeExpression* getContextType(eTreeContext& ctx, const eTerm* term) {
  if (auto* typeTerm = term->as<eTerm::typeExpressionTerm>())
    return eTree::make<eTypeExpression::typeLibType>(ctx, unfoldSynonymType(ctx, typeTerm->type));
  if (auto* info = tryGetTermInfo(term)) return unfoldSynonymType(ctx, info->_getContextType());
  return eTree::noTypeExpression();
}

const eTypeExpression* tryGetContextTypeIffExists(eTreeContext& ctx, const eTerm* term) {
  if (term->as<eTerm::typeExpressionTerm>()) return getContextType(ctx, term);
  auto* info = tryGetTermInfo(term);
  if (!info) return nullptr;
  auto* contextType = info->_tryGetContextType();
  return contextType ? unfoldSynonymType(ctx, contextType) : nullptr;
}

void resetContextType(const eTerm* term, const eTypeExpression* type) {
  if (auto* info = tryGetTermInfo(term)) info->resetContextType(type);
}

variableInfo* getVariableInfo(const eLocation* location) { return getEVariableInfo(location)->_getVariableInfo(); }

const eBindingState* getBindingStateBefore(const eLocation* location) {
  return getEVariableInfo(location)->_getBindingStateBefore();
}

const eBindingState* getBindingStateAfter(const eLocation* location) {
  return getEVariableInfo(location)->_getBindingStateAfter();
}

}  // namespace zrk::compiler::eTools

#include "compiler/eTree/Tools/andOrTerms.h"

#include <vector>

#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/ClauseInfo/eClauseInfo.h"
#include "compiler/eTree/ClauseInfo/eTermInfo.h"
#include "compiler/eTree/ClauseInfo/eTermReferenceInfo.h"
#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/ClauseInfo/variableInfo.h"
#include "compiler/eTree/Tools/bindingsAndSideEffects.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/Support/messageMgr.h"

namespace zrk::compiler::eTools {

namespace {

using E = eTerm;
using eTree::make;

bool isNoTerm(const eTerm* t) { return t->as<E::noTerm>(); }

bool needsCode(const eTerm* succeed) { return succeed->as<E::succeedTerm>()->info->needsCodesGeneration(); }

bool isSucceedWithoutCode(const eTerm* t) { return t->as<E::succeedTerm>() && !needsCode(t); }

eFormulaInfo* spanningInfo(eTreeContext& ctx, const eTerm* first, const eTerm* second) {
  syntax::cursor from = getCursor_eTerm(first);
  syntax::cursor to = getCursor_eTerm(second);
  return eFormulaInfo::_new(ctx, *basicTypes::_fromToCursor(ctx.arena(), &from, &to));
}

}  // namespace

const eTerm* try_mk_andTerm_forSpecialTerms(const eTerm* first, const eTerm* second) {
  if (isNoTerm(first)) return second;
  if (first->as<E::succeedTerm>()) {
    if (isNoTerm(second)) return first;
    return needsCode(first) ? nullptr : second;
  }
  if (isNoTerm(second) || isSucceedWithoutCode(second)) return first;
  return nullptr;
}

const eTerm* mk_andTerm(eTreeContext& ctx, const eTerm* first, const eTerm* second) {
  if (auto* folded = try_mk_andTerm_forSpecialTerms(first, second)) return folded;
  return make<E::andTerm>(ctx, spanningInfo(ctx, first, second), first, second);
}

const eTerm* mk_andTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* first, const eTerm* second) {
  auto conjunction = [&] { return make<E::andTerm>(ctx, eFormulaInfo::_new_info(ctx, info), first, second); };
  if (isNoTerm(first) || first->as<E::failTerm>()) return first->as<E::failTerm>() ? first : second;
  if (isNoTerm(second)) return first;
  if (auto* failure = second->as<E::failTerm>()) {
    if (!noSideEffects(ctx, first)) return conjunction();
    deb_maybeStoreUserVariableValueForReducedTerm(ctx, first);
    return failure;
  }
  if (first->as<E::succeedTerm>()) return needsCode(first) ? conjunction() : second;
  if (second->as<E::succeedTerm>()) return needsCode(second) ? conjunction() : first;
  return conjunction();
}

const eTerm* mk_andTerm_list(eTreeContext& ctx, List<const eTerm*> terms) {
  std::vector<const eTerm*> in(terms.begin(), terms.end());
  const eTerm* result = eTree::noTerm();
  for (auto it = in.rbegin(); it != in.rend(); ++it) result = mk_andTerm(ctx, *it, result);
  return result;
}

const eTerm* mk_andTerm_wise(eTreeContext& ctx, const eClauseInfo& clause, const eTerm* first, const eTerm* second) {
  auto* failure = first->as<E::failTerm>();
  if (!failure) return mk_andTerm(ctx, first, second);
  if (failure->info->isDiagnosticsEnabled()) {
    failure->info->isDiagnosticsEnabled(false);
    reportUnreachableCode_IfNeed(ctx, clause, second);
  }
  return first;
}

const eTerm* try_mk_orTerm_forSpecialTerms(const eTerm* first, const eTerm* second) {
  if (isNoTerm(first)) return second;
  if (first->as<E::failTerm>()) return isNoTerm(second) ? first : second;
  if (isNoTerm(second) || second->as<E::failTerm>()) return first;
  return nullptr;
}

const eTerm* mk_orTerm(eTreeContext& ctx, const eTerm* first, const eTerm* second) {
  if (auto* folded = try_mk_orTerm_forSpecialTerms(first, second)) return folded;
  return make<E::orTerm>(ctx, spanningInfo(ctx, first, second), first, second);
}

const eTerm* mk_orTerm(eTreeContext& ctx, const eFormulaInfo& info, const eTerm* first, const eTerm* second) {
  if (auto* folded = try_mk_orTerm_forSpecialTerms(first, second)) return folded;
  return make<E::orTerm>(ctx, eFormulaInfo::_new_info(ctx, info), first, second);
}

eBaseTermInfo* tryGet_eBaseTermInfo(const eTerm* term) {
  if (auto* f = term->as<E::failTerm>()) return f->info;
  if (auto* s = term->as<E::succeedTerm>()) return s->info;
  if (auto* c = term->as<E::cutTerm>()) return c->info;
  return nullptr;
}

void reportUnreachableOrExcessiveCode_eTerm(eTreeContext& ctx, const eTerm* term) {
  if (auto* reference = term->as<E::termReference>())
    return reportUnreachableOrExcessiveCode_cursor(ctx, reference->info->originalCursor());
  if (auto* special = tryGet_eBaseTermInfo(term)) {
    if (!special->isDiagnosticsEnabled()) return;
    special->isDiagnosticsEnabled(false);
    return reportUnreachableOrExcessiveCode_cursor(ctx, special->getCursor());
  }
  reportUnreachableOrExcessiveCode_cursor(ctx, getCursor_eTerm(term));
}

void reportUnreachableOrExcessiveCode_cursor(eTreeContext& ctx, const syntax::cursor& at) {
  if (basicTypes::isPredefinedCursor(at.where)) return;
  ctx.messages().warning(at.where, message(MessageKind::unreachableOrExcessiveCode));
}

void reportUnreachableCode_IfNeed(eTreeContext& ctx, const eClauseInfo& clause, const eTerm* term) {
  if (!clause.isNotCloned() || isInternalPostBodyTerm(term)) return;
  reportUnreachableOrExcessiveCode_eTerm(ctx, term);
}

bool isInternalPostBodyTerm(const eTerm* term) {
  std::vector<const eTerm*> pending{term};
  while (!pending.empty()) {
    const eTerm* next = pending.back();
    pending.pop_back();
    if (auto* conjunction = next->as<E::andTerm>()) {
      pending.push_back(conjunction->second);
      pending.push_back(conjunction->first);
      continue;
    }
    auto* binding = next->as<E::bind>();
    auto* value = binding ? binding->value->as<E::location>() : nullptr;
    if (!value || !value->value->as<eLocation::anonymous>()) return false;
  }
  return true;
}

variableInfo* deb_isUserVariableBinding(const eLocation* location) {
  auto* name = location->as<eLocation::variableName>();
  if (!name) return nullptr;
  variableInfo* record = name->info->_isVariableInfoSet();
  if (!record || record->kind() != variableInfo::variableKind::vk_UserDefined) return nullptr;
  return name->info->_tryGetBindingTransition() == eVariableInfo::bindingTransition::beingBound ? record : nullptr;
}

std::optional<std::pair<variableInfo*, const eTerm*>> deb_tryGetUserVariableAndValue_eTerm(const eTerm* term) {
  const eLocation* location = nullptr;
  const eTerm* value = nullptr;
  if (auto* binding = term->as<E::bind>()) {
    location = binding->location;
    value = binding->value;
  } else if (auto* unification = term->as<E::unify>()) {
    if (auto* left = unification->left->as<E::location>()) {
      location = left->value;
      value = unification->right;
    } else if (auto* right = unification->right->as<E::location>()) {
      location = right->value;
      value = unification->left;
    }
  }
  if (!location || !value->as<E::constant>()) return std::nullopt;
  auto* record = deb_isUserVariableBinding(location);
  if (!record) return std::nullopt;
  return std::pair{record, value};
}

void deb_maybeStoreUserVariableValueForReducedTerm(eTreeContext& ctx, const eTerm* term) {
  if (!ctx.state().isDebugFull()) return;
  auto found = deb_tryGetUserVariableAndValue_eTerm(term);
  if (found && found->first->noValueOrSubstitution()) found->first->setValue(found->second);
}

}  // namespace zrk::compiler::eTools

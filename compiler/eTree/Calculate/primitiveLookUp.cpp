#include "compiler/eTree/Calculate/primitiveLookUp.h"

#include <string>

#include "compiler/Support/messageMgr.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Texts/typeTexts.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/TypeInfo/eTypeNameInfo.h"
#include "compiler/eTree/markAsUsed.h"
#include "compiler/eTree/sourceCursors.h"
#include "compiler/eTree/treeAccessors.h"
#include "compiler/eTree/typeEquality.h"

namespace zrk::compiler {
namespace {

using used = eMemberInfo::isUsedState;

// The name as the undeclared-identifier error shows it: "name/arity->".
std::u16string keyText(const primitiveLookUp::key& k) {
  std::string arity = std::to_string(k.arity);
  return std::u16string(k.name.text()) + u"/" + std::u16string(arity.begin(), arity.end()) + u"->";
}

}  // namespace

const eMemberDeclaration* primitiveLookUp::_lookUp(eScope& scope, Symbol name, int32_t arity,
                                                   const syntax::cursor& at) {
  const key k{name, arity};
  const eMemberDeclaration* found = _lookUp_internal(scope, k, at, true);
  if (!found) {
    errorAndContinue_db_.emplace_back(at.where, message(MessageKind::undeclaredIdentifier, {keyText(k)}));
    return nullptr;
  }
  onMemberUse(found);
  return found;
}

eScope* primitiveLookUp::_lookUpClassOrInterface(const eScopeExpr* expression) {
  if (eScope* scope = unit_._lookUpClassOrInterface_silent(expression, nullptr)) return scope;
  errorAndContinue_db_.emplace_back(
      eTools::getCursor_eScopeExpr(expression).where,
      message(MessageKind::scopeNotFound, {u"class/interface", eTools::scopeExpr2Message(expression)}));
  return nullptr;
}

void primitiveLookUp::flushErrorsDB() {
  while (!errorAndContinue_db_.empty()) {
    auto [at, pending] = std::move(errorAndContinue_db_.front());
    errorAndContinue_db_.erase(errorAndContinue_db_.begin());
    ctx_.messages().errorAndContinue(at, pending);
  }
}

const eMemberDeclaration* primitiveLookUp::_lookUp_internal(eScope& scope, const key& k, const syntax::cursor& at,
                                                            bool withOpened) {
  if (auto* found = _lookUpInScope(scope, k)) return found;
  if (auto* found = _lookUpInClassAndInterface(scope, k, at)) return found;
  if (auto* found = _lookUpInBuildIn(k)) return found;
  return withOpened ? _lookUpInOpen(scope, k, at) : nullptr;
}

const eMemberDeclaration* primitiveLookUp::_lookUpInScope(eScope& scope, const key& k) const {
  if (eScopeSupport* object = eScopeSupport::scopeObject(&scope)) {
    auto found = object->getMemberDeclaration_nd(k.name, k.arity);
    return found.empty() ? nullptr : found.front();
  }
  // A scope still kept as the bare record (the built-in class) holds its
  // members in adding order.
  for (const eMemberDeclaration* member : scope.addedMembers)
    if (eTools::getMemberNameName(member) == k.name && eTools::getArity(member) == k.arity) return member;
  return nullptr;
}

const eMemberDeclaration* primitiveLookUp::_lookUpInClassAndInterface(eScope& scope, const key& k,
                                                                      const syntax::cursor& at) {
  eScopeSupport* object = eScopeSupport::scopeObject(&scope);
  if (!object) return nullptr;
  if (scope.isImplement) {
    eScope* declaration = unit_._lookUpClass_silent(object->getScopeExpr(), &scope);
    return declaration ? _lookUp_internal(*declaration, k, at, false) : nullptr;
  }
  if (scope._isClassDeclaration())
    if (eScopeSupport* construction = object->tryGetConstructionInterface())
      return _lookUp_internal(*construction, k, at, false);
  return nullptr;
}

const eMemberDeclaration* primitiveLookUp::_lookUpInBuildIn(const key& k) const {
  return _lookUpInScope(unit_._getBuiltinClassDeclaration(), k);
}

const eMemberDeclaration* primitiveLookUp::_lookUpInOpen(eScope& scope, const key& k, const syntax::cursor& at) {
  eScopeSupport* object = eScopeSupport::scopeObject(&scope);
  if (!object) return nullptr;
  // An opened class wins over an opened interface written before it.
  for (auto lookUp : {&conditionScopes::_lookUpClass_silent, &conditionScopes::_lookUpInterface_silent})
    for (const eScopeExpr* opened : object->getOpenedScope_nd())
      if (eScope* found = (unit_.*lookUp)(opened, &scope))
        if (auto* member = _lookUp_internal(*found, k, at, false)) return member;
  return nullptr;
}

void primitiveLookUp::onMemberUse(const eMemberDeclaration* member) const {
  eMemberInfo* info = eTools::getMemberInfo(member);
  auto* constant = member->as<eMemberDeclaration::constant>();
  if (!constant || !info->isLocal()) {
    info->setUsed(used::usedState);
    return;
  }
  eConstantInfo* c = constant->info;
  c->resetUsed(used::usedState);
  const eTypeName* name = c->isTypeDefinedExplicitly() ? eTypeTools::_tryGetTypeName_eTypeExpression(c->type()) : nullptr;
  if (!name || !name->scope->as<eScopeExprOpt::noScope>()) {
    eTools::markAsUsed_eTypeExpression(c->type());
    return;
  }
  if (name->info->isDeclared()) {
    name->info->domainInfo()->resetUsed(used::usedState);
    return;
  }
  auto* application = c->type()->as<eTypeExpression::typeApplication>();
  const int32_t arity = application ? static_cast<int32_t>(application->arguments.size()) : 0;
  if (auto* found = _lookUpInScope(c->ownScope(), {name->symbol, arity}))
    if (auto* domain = found->as<eMemberDeclaration::domain>()) domain->info->resetUsed(used::usedState);
}

}  // namespace zrk::compiler

// The class implementation scope: identity and kind, the link to its class
// declaration, its object type and supports, and its lists of inherited
// classes, resolutions and delegations.
#include "compiler/eTree/Scope/ClassImplementation/eClassImplementation.h"
#include "compiler/Support/messageMgr.h"

#include <algorithm>

#include "compiler/eTree/eTreeEquality.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

namespace {

// Every element replaced by the function's result, order kept.
template <class T>
void updateInPlace(std::vector<T>& list, const std::function<T(T)>& update) {
  std::vector<T> old = std::move(list);
  list.clear();
  for (T element : old) list.push_back(update(element));
}

}  // namespace

eClassImplementation::eClassImplementation(eTreeContext& ctx, const eScopeExpr* declaration,
                                           const syntax::cursor& endScopeCursor, List<attribute*> attributes)
    : eScopeSupport(ctx, declaration, endScopeCursor, attributes) {
  eScope::isImplement = true;
  eScope::classImplementation = this;
}

bool eClassImplementation::is_objectProvider() const { return declaration_ && declaration_->is_objectProvider(); }

std::u16string eClassImplementation::gen_getExternalName() const {
  if (declaration_) return declaration_->gen_getExternalName();
  return const_cast<eClassImplementation*>(this)->message();
}

std::optional<eMemberKind> eClassImplementation::tryGetMonitorKind() const {
  if (!declaration_) return std::nullopt;
  return declaration_->tryGetMonitorKind();
}

void eClassImplementation::setClassDeclaration(eClassDeclaration& declaration) {
  if (declaration_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"declaration", u"eClassImplementation");
  declaration_ = &declaration;
  declaration.eScope::classImplementation = this;
  addDependencyFromScope(declaration, getCursor());
  for (attribute* a : declaration.attributeList())
    if (a->isRetired()) {
      MessageManager& messages = ctx().messages();
      messages.errorAndContinue(getCursor().where, compiler::message(MessageKind::implementationForRetiredEntity,
                                                                     {declaration.message()}));
      messages.seeAlso(declaration.getCursor().where);
      return;
    }
}

eClassDeclaration& eClassImplementation::getClassDeclaration() const {
  if (!declaration_)
    ctx().internalError(getCursor().where, u"eClassImplementation::getClassDeclaration: Class Declaration not asserted: %s",
                        {const_cast<eClassImplementation*>(this)->message()});
  return *declaration_;
}

bool eClassImplementation::isSameObjectType(const eScopeSupport& other) const {
  return other.isSameObjectType_notImplementationFriend(getClassDeclaration());
}

bool eClassImplementation::isSameObjectType_notImplementationFriend(const eScopeSupport& other) const {
  return &other == &getClassDeclaration();
}

std::vector<eScopeSupport*> eClassImplementation::getSupportedInterfaceScope_nd() {
  std::vector<eScopeSupport*> scopes;
  if (const eTypeExpression* formal = getClassDeclaration().tryGetFormalConstructionType())
    if (auto* object = formal->as<eTypeExpression::objectType>())
      scopes.push_back(eScopeSupport::scopeObject(object->scope));
  for (eScopeSupport* scope : getSupportedInterfaceScope_nd_base()) scopes.push_back(scope);
  return scopes;
}

std::vector<const eTypeExpression*> eClassImplementation::getImmediateSupportedFormalType_nd() {
  std::vector<const eTypeExpression*> types;
  if (const eTypeExpression* formal = getClassDeclaration().tryGetFormalConstructionType()) types.push_back(formal);
  for (const eScopeExpr* inherited : inheritedClass_db_)
    types.push_back(eTree::make<eTypeExpression::objectType>(
        ctx(), static_cast<const eScope*>(&inherited->info->_getScope()), inherited->arguments));
  for (const eTypeExpression* type : getImmediateSupportedFormalType_nd_base()) types.push_back(type);
  return types;
}

void eClassImplementation::updateInheritedClassList(const std::function<const eScopeExpr*(const eScopeExpr*)>& update) {
  updateInPlace(inheritedClass_db_, update);
}

void eClassImplementation::delInheritedClass(const eScopeExpr* inherited) {
  std::erase_if(inheritedClass_db_, [&](const eScopeExpr* e) { return eTree::equalValues(e, inherited); });
}

bool eClassImplementation::isInheritedClass(const eScopeSupport& scope) const {
  if (!scope.isClass()) return false;
  return std::any_of(inheritedClass_db_.begin(), inheritedClass_db_.end(),
                     [&](const eScopeExpr* e) { return e->info->tryGetScope() == &scope; });
}

bool eClassImplementation::isInheritedClass_eScopeExpr(const eScopeExpr* expression) const {
  return isInheritedClass(expression->info->_getScope());
}

void eClassImplementation::updateResolutionList(const std::function<const eResolution*(const eResolution*)>& update) {
  updateInPlace(resolution_db_, update);
}

void eClassImplementation::updateDelegationList(const std::function<const eDelegation*(const eDelegation*)>& update) {
  updateInPlace(delegation_db_, update);
}

}  // namespace zrk::compiler

#include "compiler/eTree/Scope/eScopeInfo.h"

#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/runTimeErrors.h"

namespace zrk::compiler {

eScopeInfo* eScopeInfo::_new_info(eTreeContext& ctx, const eScopeInfo& other) {
  eScopeInfo* copy = _new(ctx, other.getCursor());
  if (eScopeSupport* scope = other.tryGetScope()) copy->setScope(*scope);
  return copy;
}

void eScopeInfo::setScope(eScopeSupport& scope) {
  if (scope_) runTimeErrors::raiseDetermFactIsAlreadyAsserted(u"scope_db", u"eScopeInfo");
  scope_ = &scope;
}

void eScopeInfo::setScope_withCheck(eScopeSupport& scope, std::span<const attributeKind> ignored) {
  setScope(scope);
  for (attribute* a : scope.attributeList()) a->onUseScope(scope, *this, ignored);
}

eScopeSupport& eScopeInfo::_getScope() const {
  if (!scope_) context().internalError(getCursor().where, u"Scope is not set");
  return *scope_;
}

}  // namespace zrk::compiler

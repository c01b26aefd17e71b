#include "compiler/eTree/Tools/scopeDependencies.h"

#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

namespace {

// The global class's member of an object type depends on the interface.
eScope* dependencyOf(const eMemberDeclaration* member, eScope& owner) {
  eScopeSupport* scope = eScopeSupport::scopeObject(&owner);
  eScopeUnit* unit = scope ? scope->compilationUnit() : nullptr;
  if (!unit || !unit->isGlobalClassDeclaration(*scope)) return &owner;
  if (auto* object = getMemberType(member)->as<eTypeExpression::objectType>())
    return const_cast<eScope*>(object->scope);
  return &owner;
}

}  // namespace

void addScopeDependency_eScope(eScope& scope, const syntax::cursor& at, eScope& dependency) {
  eScopeSupport* user = eScopeSupport::scopeObject(&scope);
  eScopeSupport* used = eScopeSupport::scopeObject(&dependency);
  if (user && used) user->addDependencyFromScope(*used, at);
}

void addScopeDependency_eMemberDeclaration(eScope& scope, const eMemberDeclaration* member) {
  eMemberInfo* info = getMemberInfo(member);
  addScopeDependency_eScope(scope, info->getCursor(), *dependencyOf(member, info->ownScope()));
}

}  // namespace zrk::compiler::eTools

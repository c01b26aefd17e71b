#include "compiler/eTree/Tools/scopeDependencies.h"

#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler::eTools {

void addScopeDependency_eMemberDeclaration(eScope& scope, const eMemberDeclaration* member) {
  eMemberInfo* info = getMemberInfo(member);
  eScopeSupport* user = eScopeSupport::scopeObject(&scope);
  eScopeSupport* owner = eScopeSupport::scopeObject(&info->ownScope());
  if (user && owner) user->addDependencyFromScope(*owner, info->getCursor());
}

}  // namespace zrk::compiler::eTools

// The two passes over the attributes of the members of the analysed
// scopes: the attribute pass (first in the phase's calculations) and, on
// x64 only, the post pass after the domains are calculated. Facts and
// delayed members are not visited.
#include "compiler/Semantics/Constants/semanticCalculate.h"
#include "compiler/compiler/compilerState.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/Scope/eScopeSupport/eScopeSupport.h"
#include "compiler/eTree/Tools/memberAccessors.h"
#include "compiler/eTree/treeAccessors.h"

namespace zrk::compiler {
namespace {

void attributesSemantic_member(const eMemberDeclaration* member, bool flag) {
  if (eTools::tryGetFactInfo(member)) return;
  eMemberInfo* info = eTools::getMemberInfo(member);
  if (info->isDelayed()) return;
  info->attributesSemantic(member, flag);
}

}  // namespace

void semanticCalculate::attributesSemantic_internal(const scopeEnumerator& scopes, bool flag) {
  for (eScopeSupport* scope : scopes())
    for (const eMemberDeclaration* member : scope->getMemberDeclaration_nd()) attributesSemantic_member(member, flag);
}

void semanticCalculate::attributesSemantic_eCompilationUnit(const scopeEnumerator& scopes) {
  attributesSemantic_internal(scopes, true);
}

void semanticCalculate::attributesPostSemantic_eCompilationUnit(eTreeContext& ctx, const scopeEnumerator& scopes) {
  if (ctx.state().isTargetMachine_X64()) attributesSemantic_internal(scopes, false);
}

}  // namespace zrk::compiler

// Accessors of the parts every alternative of a domain carries: the member
// information of a member declaration, the occurrence information of a
// location.
#pragma once

#include "compiler/eTree/ClauseInfo/eVariableInfo.h"
#include "compiler/eTree/DeclInfo/eConstantInfo.h"
#include "compiler/eTree/DeclInfo/eDomainInfo.h"
#include "compiler/eTree/DeclInfo/eFactInfo.h"
#include "compiler/eTree/DeclInfo/eFunctorInfo.h"
#include "compiler/eTree/DeclInfo/eMemberInfo.h"
#include "compiler/eTree/DeclInfo/ePropertyInfo.h"
#include "compiler/eTree/eTree.h"

namespace zrk::compiler::eTools {

// The information object any member declaration wraps.
inline eMemberInfo* getMemberInfo(const eMemberDeclaration* member) {
  return eTree::visit(member, [](auto* m) -> eMemberInfo* { return m->info; });
}

// The occurrence information that heads any location.
inline eVariableInfo* getEVariableInfo(const eLocation* location) {
  return eTree::visit(location, [](auto* l) { return l->info; });
}

}  // namespace zrk::compiler::eTools
